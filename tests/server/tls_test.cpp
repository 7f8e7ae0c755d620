// HTTPS when a certificate and a key are configured.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "server/account_server.h"
#include "server/password_hash.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// A throwaway self-signed certificate for 127.0.0.1, written as PEM files.
void writeSelfSignedCertificate(const std::filesystem::path& certFile,
                                const std::filesystem::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    // ASSERT_ macros return from the function they stand in, which is why this helper returns
    // void. The caller is not stopped by it and goes on.
    ASSERT_TRUE(key);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds, so the certificate is good for one hour from the moment the
    // test runs.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above; a later change to one
    // of them would invalidate it.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    FILE* certOut = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(certOut, cert);
    std::fclose(certOut);
    FILE* keyOut = std::fopen(keyFile.c_str(), "w");
    // No cipher and no passphrase are given, so the key is written unencrypted and can be loaded
    // without a prompt.
    PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(keyOut);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(Tls, ServesHttpsWithTheConfiguredCertificate) {
    initCrypto();
    TempDir dir;
    writeSelfSignedCertificate(dir.path() / "cert.pem", dir.path() / "key.pem");
    AccountStore store(dir.path() / "accounts.sqlite");
    AccountService accounts(store, 500);
    std::string token = accounts.registerAccount("secure", "secret pass").token;

    ServerOptions options;
    // Port 0 lets the system choose a free one; bind() below returns the port that was actually
    // taken.
    options.port = 0;
    options.logRequests = false;
    options.certFile = (dir.path() / "cert.pem").string();
    options.keyFile = (dir.path() / "key.pem").string();
    AccountServer server(accounts, options);
    EXPECT_TRUE(server.isTls());
    const int port = server.bind();
    // run() occupies its own thread. The loop after it waits until the server reports that it is
    // running, so the first request does not come too early.
    std::thread thread([&] { server.run(); });
    while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    httplib::SSLClient client("127.0.0.1", port);
    // No authority vouches for the throwaway certificate, so verification would reject it. What is
    // tested is that TLS is spoken, not the chain.
    client.enable_server_certificate_verification(false);
    auto health = client.Get("/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->body, "ok");
    auto balance = client.Get(("/api/user?id=" + token).c_str());
    ASSERT_TRUE(balance);
    // 500 is the amount passed to AccountService above, here read back through the API over TLS.
    EXPECT_EQ(balance->body, "500");

    httplib::Client plain("127.0.0.1", port);
    // The same port spoken to without TLS must yield no response at all; the result converts to
    // false when the request failed.
    EXPECT_FALSE(plain.Get("/health"));

    // stop() lets run() return so that join() can finish. Destroying a thread that is still
    // joinable would end the process.
    server.stop();
    thread.join();
}

TEST(Tls, UnreadableCertificateIsAnError) {
    TempDir dir;
    AccountStore store(dir.path() / "accounts.sqlite");
    AccountService accounts(store, 500);
    ServerOptions options;
    options.certFile = (dir.path() / "missing.pem").string();
    options.keyFile = (dir.path() / "missing.key").string();
    EXPECT_THROW(AccountServer(accounts, options), std::runtime_error);
    // Now just the certificate is named. Half a configuration must throw too, and not quietly fall
    // back to plain HTTP.
    options.keyFile.clear();
    EXPECT_THROW(AccountServer(accounts, options), std::runtime_error);
}

}  // namespace
}  // namespace account_server::testing
