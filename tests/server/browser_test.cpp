// The portal in a real browser: headless Chromium loads a driver page from the test server,
// which opens the portal's pages in a frame of the same origin, fills and submits the
// registration form with a hostile user name, and reports back what it saw. Skipped, with a
// line saying why, when no Chromium is installed (VELMORA_CHROMIUM or chromium on PATH).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

#include "harness/child_process.h"
#include "server/account_server.h"
#include "server/password_hash.h"
#include "server/query_parser.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// 62 bytes, within the user name limit: markup that runs a script wherever it is not escaped.
const std::string kHostileName = "<svg onload=parent.hostile()><script>parent.hostile()</script>";
// The spaces matter: the password is escaped into the driver's URL, typed into the form as it is,
// and escaped again for the login request, and all three must mean the same value.
const std::string kPassword = "browser pass 1";

// Steps run one after another; each loads a page in the frame and checks its document.
constexpr const char* kDriverPage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>driver</title></head><body>
<iframe id="page" width="800" height="600"></iframe>
<script>
const params = new URLSearchParams(location.search);
const referrer = params.get("referrer");
const name = params.get("name");
const password = params.get("password");
let scriptsRun = 0;
window.hostile = () => { scriptsRun++; };
const frame = document.getElementById("page");
const report = (status, detail) =>
  fetch("/driver/report?status=" + status + "&detail=" + encodeURIComponent(detail));
const load = (url) => new Promise((resolve) => {
  frame.onload = () => resolve(frame.contentDocument);
  if (url) frame.src = url;
});
const expect = (condition, what) => { if (!condition) throw new Error(what); };
async function run() {
  let doc = await load("/Default.aspx?tabid=605&returnurl=%2fDefault.aspx%3ftabid%3d55");
  expect(doc.title.startsWith("Create an account"), "registration title: " + doc.title);
  doc.querySelector("input[name=username]").value = name;
  doc.querySelector("input[name=password]").value = password;
  doc.querySelector("input[name=ref]").value = referrer;
  const submitted = load();
  doc.querySelector("button[type=submit]").click();
  doc = await submitted;
  expect(doc.title.startsWith("Account created"), "after submit: " + doc.title);
  expect(doc.body.textContent.includes("The account " + name + " is ready."),
         "the name is shown as text");
  const next = doc.querySelector("a[href]").getAttribute("href");
  expect(next === "/Default.aspx?tabid=55", "continue link: " + next);

  const token = await (await fetch("/api/user?username=" + encodeURIComponent(name) +
                                   "&pass=" + encodeURIComponent(password))).text();
  expect(/^[0-9a-f]{32}$/.test(token), "login answered " + token);
  const pages = [
    ["/Default.aspx?tabid=757&UserID=" + token, "Top up"],
    ["/Default.aspx?tabid=756&UserID=" + token, "Withdraw"],
    ["/Default.aspx?tabid=759&userid=" + token, "Transaction history"],
    ["/Default.aspx?tabid=758&userid=" + referrer, "Referral history"],
  ];
  for (const [url, title] of pages) {
    doc = await load(url);
    expect(doc.title.startsWith(title), url + " title: " + doc.title);
    expect(doc.body.textContent.includes(name), title + " shows the name as text");
  }
  doc = await load(pages[0][0]);
  doc.querySelector("input[name=amount]").value = "25";
  const toppedUp = load();
  doc.querySelector("button[type=submit]").click();
  doc = await toppedUp;
  expect(doc.body.textContent.includes("Added 25 coins."), "top-up notice");
  expect(doc.body.textContent.includes("Balance: 525 coins"), "top-up balance");
  expect(scriptsRun === 0, scriptsRun + " scripts from the user name ran");
  await report("ok", "");
}
run().catch((error) => report("fail", String(error.message || error)));
</script></body></html>
)html";

// The driver page's verdict: status "ok" with an empty detail, or "fail" with the message of the
// first expectation that threw.
struct Report {
    std::string status;
    std::string detail;
};

// The portal, with the driver page and its report address beside it.
class DriverApp final : public HttpApp {
  public:
    explicit DriverApp(AccountService& accounts) : routes_(accounts) {}

    // The two driver paths get no special case here; they take whatever kind the portal's routes
    // give them.
    RequestKind classify(const HttpRequest& request) const override {
        return routes_.classify(request);
    }
    // Answers the driver's two paths itself and hands every other request to the portal. One
    // server for both gives the driver page and its frame the same origin, without which the
    // script could not read the frame's document and markup in the frame could not call
    // parent.hostile().
    HttpResponse handle(const HttpRequest& request) override {
        if (request.path == "/driver.html") {
            HttpResponse page;
            page.body = kDriverPage;
            page.contentType = "text/html; charset=utf-8";
            return page;
        }
        if (request.path == "/driver/report") {
            {
                // The lock covers only the write and ends before the notify, so a woken waiter
                // does not run straight into a held mutex.
                std::lock_guard lock(mutex_);
                report_ = Report{request.params.first("status"), request.params.first("detail")};
            }
            reported_.notify_all();
            // An empty default response is enough: the driver awaits the request but reads nothing
            // from the answer.
            return HttpResponse{};
        }
        return routes_.handle(request);
    }
    // Blocks the test until a report is in or the bound has passed, and answers an empty optional
    // in the second case. The predicate covers a report that came before the wait began, as well
    // as spurious wake-ups.
    std::optional<Report> waitReport(std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        reported_.wait_for(lock, bound, [this] { return report_.has_value(); });
        return report_;
    }

  private:
    AccountRoutes routes_;
    // Guards report_, which a request writes while the test thread waits to read it.
    std::mutex mutex_;
    std::condition_variable reported_;
    // Empty until the driver has reported; waitReport uses exactly that as its condition.
    std::optional<Report> report_;
};

// A configured path wins and is returned without a check, so a wrong one shows up as a failure to
// run, not as a skip. Otherwise PATH is searched in order, both names in one directory before the
// next: "/usr/local/bin:/usr/bin" tries both in /usr/local/bin first. An empty string means
// nothing was found.
std::string findChromium() {
    if (const char* configured = std::getenv("VELMORA_CHROMIUM"); configured && *configured) {
        return configured;
    }
    // getenv answers null for an unset PATH, which must not reach a string constructor; the empty
    // text instead makes the loop end at once.
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const auto candidate = std::filesystem::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return {};
}

TEST(Browser, RegistrationAndMoneyPagesWorkAndNoHostileNameRuns) {
    const std::string chromium = findChromium();
    if (chromium.empty()) {
        GTEST_SKIP() << "no Chromium installed (set VELMORA_CHROMIUM or put chromium on PATH): "
                        "the portal is not tried in a browser";
    }
    // Comes before the first registration below, which already has a password to hash.
    initCrypto();
    TempDir dir;
    AccountStore store(dir.path() / "accounts.sqlite");
    // New accounts start with 500 coins; the driver's top-up of 25 makes the 525 that both the
    // page and the store must show.
    AccountService accounts(store, 500);
    // The referrer has to exist before the browser starts: its token travels in the driver's URL
    // and is typed into the form's ref field.
    const std::string referrer = accounts.registerAccount("referrer", "secret pass").token;
    DriverApp app(accounts);
    DaemonOptions options;
    options.logRequests = false;
    HttpDaemon http(app, options);
    const int port = http.start();

    // The name holds spaces, "=" and angle brackets, so it is escaped to arrive as one parameter.
    // The token is 32 hex digits and needs no escaping.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + "/driver.html?referrer=" + referrer +
        "&name=" + encodeQueryValue(kHostileName) + "&password=" + encodeQueryValue(kPassword);
    // The profile lies in the test's own directory, so no state from a user's browser can
    // influence the run.
    std::vector<std::string> args = {"--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + (dir.path() / "profile").string()};
    // Chromium refuses to start as root inside its sandbox; users never run tests as root.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back(url);
    const pid_t browser =
        harness::spawnProcess(chromium, args, dir.path() / "out.txt", dir.path() / "err.txt");
    // Must stop here on a failed start: kill with a pid of 0 or -1 would signal the whole process
    // group or every process the user may signal.
    ASSERT_GT(browser, 0);
    // The bound covers the browser's start and the whole driver run. A timeout is not asserted
    // yet, because the browser and server still have to be stopped.
    const std::optional<Report> report = app.waitReport(std::chrono::seconds(90));
    // The browser does not exit by itself after reporting. It is killed and reaped before the
    // server it talks to stops.
    kill(browser, SIGKILL);
    harness::waitExit(browser);
    http.stop();

    // A failed ASSERT returns from the test, so it stands after the clean-up.
    ASSERT_TRUE(report) << "the driver page never reported; chromium said:\n"
                        << harness::readFile(dir.path() / "err.txt");
    EXPECT_EQ(report->status, "ok") << report->detail;
    // Logging in with the raw name shows that the account was stored under the very text typed,
    // not under an escaped form of it.
    auto session = accounts.login(kHostileName, kPassword);
    ASSERT_TRUE(session) << "the account was not created";
    EXPECT_EQ(store.find(*session)->money, 525);
    // The size is asserted first because the next line indexes element 0.
    ASSERT_EQ(store.referrals(referrer, 10).size(), 1u);
    EXPECT_EQ(store.referrals(referrer, 10)[0].userName, kHostileName);
}

}  // namespace
}  // namespace account_server::testing
