// velmora-server: the local account server, and a small tool to add accounts.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/account_server.h"
#include "server/account_service.h"
#include "server/account_store.h"
#include "server/cli.h"
#include "server/open_database.h"
#include "server/password_hash.h"

namespace as = account_server;

namespace {

// The longest pause between attempts to reach a database that is not there yet.
constexpr std::chrono::seconds kLongestDatabasePause{5};

// Runs until the server is stopped and returns 0; a failure on the way is thrown and becomes exit
// status 1 in main. Store, service and server are declared in this order because destruction runs
// in reverse, so each outlives what was built on it.
int serve(const as::ServeCommand& command) {
    as::DatabaseSettings database;
    database.location = command.database;
    // A databasePool of 0 means the size is worked out: 8 network and 2 costly threads would give
    // 10 connections. openDatabase uses the figure for PostgreSQL only.
    const auto& limits = command.server.limits;
    // One connection per thread that runs requests: none of them ever waits for another's.
    database.poolSize =
        command.databasePool ? command.databasePool : limits.networkThreads + limits.costlyThreads;
    // The stop signals are not blocked yet, so Ctrl+C can still end a long wait for the database.
    const auto store = as::openStoreWaiting(database, kLongestDatabasePause);
    as::AccountService accounts(*store, command.startBalance);
    as::AccountServer server(accounts, command.server);

    // SIGINT and SIGTERM are taken by one thread, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits its creator's mask, so this must come before the stopper and run().
    // sigwait also needs its signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const int port = server.bind();
    std::cout << "listening on " << command.server.bindAddress << ":" << port << std::endl;
    if (server.isTls()) std::cerr << "serving HTTPS" << std::endl;

    // Tells the stopper's two wake-ups apart: a real signal finds false and calls stop(), while
    // the one sent after run() has returned finds true and leaves the server alone.
    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (!finished) server.stop();
    });
    server.run();
    finished = true;
    // Wakes the stopper from its sigwait, which takes the signal: nothing is terminated.
    pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    // The stopper uses this function's locals by reference, so it must end before they go.
    stopper.join();
    std::cerr << "stopped" << std::endl;
    return 0;
}

// Success prints the new token on stdout and returns 0; a refusal leaves stdout empty and returns
// 1. The database is opened without openStoreWaiting, so an unreachable server ends the command.
int addUser(const as::AddUserCommand& command) {
    as::DatabaseSettings database;
    database.location = command.database;
    database.poolSize = 1;
    as::AccountStore store(as::openDatabase(database));
    as::AccountService accounts(store, command.money);
    as::RegisterResult result =
        accounts.registerAccount(command.userName, command.password, command.money, {});
    switch (result.status) {
        case as::RegisterStatus::Created:
            std::cout << result.token << std::endl;
            return 0;
        case as::RegisterStatus::InvalidUserName:
            std::cerr << "the user name must be 1 to 64 characters of UTF-8 text" << std::endl;
            break;
        case as::RegisterStatus::InvalidPassword:
            std::cerr << "the password must be 6 to 256 characters" << std::endl;
            break;
        case as::RegisterStatus::NameTaken:
            std::cerr << "this user name is taken already" << std::endl;
            break;
        case as::RegisterStatus::UnknownReferrer:
            break;
    }
    return 1;
}

}  // namespace

// Exit status 2 means a command line that cannot be read, 1 a failure or a refused account.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const as::Command command = as::parseCommandLine(args);
    try {
        if (const auto* error = std::get_if<as::CliError>(&command)) {
            std::cerr << "velmora-server: " << error->message << "\n" << as::usageText();
            return 2;
        }
        if (std::holds_alternative<as::HelpCommand>(command)) {
            std::cout << as::usageText();
            return 0;
        }
        // Needed by both remaining commands, since hashing relies on libsodium being ready.
        as::initCrypto();
        if (const auto* serveCommand = std::get_if<as::ServeCommand>(&command)) {
            return serve(*serveCommand);
        }
        return addUser(std::get<as::AddUserCommand>(command));
    } catch (const std::exception& e) {
        std::cerr << "velmora-server: " << e.what() << std::endl;
        return 1;
    }
}
