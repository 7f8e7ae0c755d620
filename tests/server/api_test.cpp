// The game's requests against a server on a loopback port.
#include <gtest/gtest.h>

#include <set>

#include "server/account_token.h"
#include "server/api_routes.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// Every case runs against each kind of store.
class ApiTest : public ::testing::TestWithParam<Backend> {
  protected:
    // Declared before aliceToken, whose initialiser already needs the server to add the account.
    ServerHarness server{GetParam()};
    std::string aliceToken = server.addAccount("alice", "correct horse", 750);
};

// A failed login is not an HTTP error: the status stays 200 and the body is -1. An unknown name
// and a wrong password get the same answer, so the reply does not tell which was wrong.
TEST_P(ApiTest, LoginAnswersTheAccountIdOrMinusOne) {
    struct Case {
        const char* user;
        const char* pass;
        std::string expected;
    };
    const Case cases[] = {
        {"alice", "correct horse", aliceToken},
        {"alice", "wrong horse", "-1"},
        {"alice", "", "-1"},
        {"nobody", "correct horse", "-1"},
        {"", "correct horse", "-1"},
        {"ALICE", "correct horse", "-1"},
    };
    for (const Case& c : cases) {
        Reply reply = server.get("/api/user" + query({{"username", c.user}, {"pass", c.pass}}));
        EXPECT_EQ(reply.status, 200) << c.user << "/" << c.pass;
        EXPECT_EQ(reply.body, c.expected) << c.user << "/" << c.pass;
    }
}

TEST_P(ApiTest, TheIdIsAnOpaqueTokenDistinctPerAccount) {
    std::string bobToken = server.addAccount("bob", "another pass");
    EXPECT_TRUE(isWellFormedToken(aliceToken));
    EXPECT_TRUE(isWellFormedToken(bobToken));
    EXPECT_NE(aliceToken, bobToken);
    EXPECT_EQ(aliceToken.find("alice"), std::string::npos);
    // A user name is no well-formed id, so it is refused as malformed with 400 rather than looked
    // up and answered with 404.
    EXPECT_EQ(server.get("/api/user" + query({{"id", "alice"}})).status, 400);
}

TEST_P(ApiTest, UserNameReadById) {
    Reply reply = server.get("/api/username" + query({{"id", aliceToken}}));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "alice");
}

TEST_P(ApiTest, BalanceWrittenThenReadBack) {
    EXPECT_EQ(server.get("/api/user" + query({{"id", aliceToken}})).body, "750");
    // The last two values are the limits of a signed 64-bit integer. The balance is compared as
    // text, so losing digits on the way, for example through a double, would show.
    for (const char* balance :
         {"1234", "-5000", "0", "9223372036854775807", "-9223372036854775808"}) {
        Reply write = server.get("/api/money" + query({{"id", aliceToken}, {"sotien", balance}}));
        EXPECT_EQ(write.status, 200) << balance;
        EXPECT_EQ(write.body, "ok");
        Reply read = server.get("/api/user" + query({{"id", aliceToken}}));
        EXPECT_EQ(read.status, 200);
        EXPECT_EQ(read.body, balance);
    }
}

// The record has to come back as the same bytes, not as equivalent JSON: parsing it and writing it
// out again could change the escaped quotes, the accented letters or the order of the keys.
TEST_P(ApiTest, RecordWrittenThenReadByteForByte) {
    const std::string record =
        R"({"isFirst":true,"nameLoDat":"Nông trại \"Bình Minh\" {1}","slodat":6,"slodatkhoa":0,)"
        R"("cayOdatList":[{"idOdat":3,"idCay":2,"timeStart":27391234}],)"
        R"("chuongGaList":[],"typeLand":0,"levelCurrentLand":1})";
    Reply write = server.get("/api/data" + query({{"id", aliceToken}, {"data", record}}));
    EXPECT_EQ(write.status, 200);
    EXPECT_EQ(write.body, "ok");
    Reply read = server.get("/api/data" + query({{"id", aliceToken}}));
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, record);

    // The game sends the JSON unescaped; quotes, braces and colons arrive as they are.
    const std::string plain = R"({"slodat":7,"cayOdatList":[]})";
    EXPECT_EQ(server.get("/api/data?id=" + aliceToken + "&data=" + plain).status, 200);
    EXPECT_EQ(server.get("/api/data?id=" + aliceToken).body, plain);
}

// An account without a record is not an error. The body is the JSON word null with status 200,
// which sets it apart from an unknown id.
TEST_P(ApiTest, RecordOfAnAccountThatNeverStoredOneIsNull) {
    Reply read = server.get("/api/data" + query({{"id", aliceToken}}));
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, "null");
}

TEST_P(ApiTest, UnknownWellFormedIdIsNotFound) {
    // Has the form of a token but belongs to no account, so the answer is 404 and not the 400 of a
    // malformed id. The writes in the list must fail the same way and not create an account.
    const std::string stranger(32, 'a');
    for (const std::string& path :
         {"/api/user" + query({{"id", stranger}}), "/api/username" + query({{"id", stranger}}),
          "/api/money" + query({{"id", stranger}, {"sotien", "5"}}),
          "/api/data" + query({{"id", stranger}}),
          "/api/data" + query({{"id", stranger}, {"data", "{}"}})}) {
        EXPECT_EQ(server.get(path).status, 404) << path;
    }
}

TEST_P(ApiTest, MissingOrMalformedValuesAreRefusedWith400) {
    const std::string id = aliceToken;
    // Repeated parameters are refused rather than settled by taking the first or last. The ids cut
    // by one character or extended by one check the exact length. 9223372036854775808 is one above
    // the largest signed 64-bit value, and %2B-3 decodes to +-3, which has two signs.
    const std::string paths[] = {
        "/api/user",
        "/api/user?username=alice",
        "/api/user?pass=correct%20horse",
        "/api/user?username=alice&username=bob&pass=x",
        "/api/user?id=" + id + "&username=alice&pass=x",
        "/api/user?id=",
        "/api/user?id=" + id + "&id=" + std::string(32, 'f'),
        "/api/user?id=" + id.substr(1),
        "/api/user?id=" + id + "0",
        "/api/username",
        "/api/username?id=%27%20OR%201=1--",
        "/api/money?id=" + id,
        "/api/money?sotien=5",
        "/api/money?id=" + id + "&sotien=",
        "/api/money?id=" + id + "&sotien=12abc",
        "/api/money?id=" + id + "&sotien=%201",
        "/api/money?id=" + id + "&sotien=1.5",
        "/api/money?id=" + id + "&sotien=9223372036854775808",
        "/api/money?id=" + id + "&sotien=%2B-3",
        "/api/money?id=" + id + "&sotien=1&sotien=2",
        "/api/data",
        "/api/data?id=" + id + "&data=",
        "/api/data?id=" + id + "&data=a&data=b",
        // Escapes that decode to no exact byte string: refused, never stored altered.
        "/api/data?id=" + id + "&data=%uD800",
        "/api/data?id=" + id + "&data=%zz",
        "/api/data?id=" + id + "&data=%4",
    };
    for (const std::string& path : paths) {
        Reply reply = server.get(path);
        EXPECT_EQ(reply.status, 400) << path;
        // A refusal must carry some explanation, but one under 80 bytes, so it cannot echo a long
        // request.
        EXPECT_FALSE(reply.body.empty()) << path;
        EXPECT_LT(reply.body.size(), 80u) << path;
    }
    // Nothing of the above changed the account.
    EXPECT_EQ(server.get("/api/user" + query({{"id", id}})).body, "750");
    // Several refused requests carried a valid id together with a bad balance or record, so a
    // write made before the checks had finished would show here.
    EXPECT_EQ(server.get("/api/data" + query({{"id", id}})).body, "null");
}

// The name contains quotes and SQL text. It must work for login and come back unchanged, and the
// other account must still be there afterwards.
TEST_P(ApiTest, UserNameWithQuotesIsJustData) {
    const std::string name = R"(o'neil"; DROP TABLE accounts; --)";
    std::string token = server.addAccount(name, "quoted pass");
    Reply login = server.get("/api/user" + query({{"username", name}, {"pass", "quoted pass"}}));
    EXPECT_EQ(login.body, token);
    EXPECT_EQ(server.get("/api/username" + query({{"id", token}})).body, name);
    EXPECT_EQ(server.get("/api/user" + query({{"id", aliceToken}})).body, "750");
}

TEST_P(ApiTest, BalanceWritesAreRecordedInTheHistory) {
    server.get("/api/money" + query({{"id", aliceToken}, {"sotien", "700"}}));
    server.get("/api/money" + query({{"id", aliceToken}, {"sotien", "700"}}));  // no change
    server.get("/api/money" + query({{"id", aliceToken}, {"sotien", "-20"}}));
    auto rows = server.store().history(aliceToken, 10);
    // Three rows for three writes and a starting balance: the second write of 700 changes nothing
    // and adds no row. Rows come newest first, so they read 700 to -20, 750 to 700, then the
    // starting 750.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, ChangeKind::Game);
    EXPECT_EQ(rows[0].balanceBefore, 700);
    EXPECT_EQ(rows[0].balanceAfter, -20);
    EXPECT_EQ(rows[1].balanceBefore, 750);
    EXPECT_EQ(rows[1].balanceAfter, 700);
    EXPECT_EQ(rows[2].kind, ChangeKind::StartingBalance);
    EXPECT_EQ(rows[2].balanceAfter, 750);
}

TEST_P(ApiTest, HealthAnswersOk) {
    Reply reply = server.get("/health");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ok");
}

// A 64 KiB record travels as a GET query even when every byte needs percent-encoding;
// one byte more is refused, and a request line past the limit too, without a change.
TEST_P(ApiTest, RecordsUpTo64KiBTravelInTheQuery) {
    std::string record = "{\"nameLoDat\":\"";
    while (record.size() < kMaxRecordBytes - 2) record += "\xE1\xBA\xA1";  // each byte -> %XX
    // The two bytes held back are for the closing quote and brace. With a limit of 65536 the
    // opening takes 14 bytes and 21840 three-byte characters fill the rest up to 65534 exactly, so
    // nothing is cut. A different limit could leave half a character here.
    record.resize(kMaxRecordBytes - 2);
    record += "\"}";
    ASSERT_EQ(record.size(), kMaxRecordBytes);
    // Percent-encoding turns a byte into three characters, so the request line can be about three
    // times the record's size. The server's limit on that line has to leave room for this, or the
    // largest permitted record could not be sent.
    Reply write = server.get("/api/data" + query({{"id", aliceToken}, {"data", record}}));
    EXPECT_EQ(write.status, 200) << write.body;
    EXPECT_EQ(server.get("/api/data" + query({{"id", aliceToken}})).body, record);

    // One byte over the record limit gives 413, the answer for content that is too large, while
    // the request line itself still fits.
    EXPECT_EQ(server.get("/api/data" + query({{"id", aliceToken}, {"data", record + "x"}})).status,
              413);
    // The value alone is as long as the whole line may be, so with the path in front the line is
    // too long and gets 414 instead of 413.
    const std::string overLine(server.limits().maxRequestLineBytes, 'y');
    EXPECT_EQ(server.get("/api/data?id=" + aliceToken + "&data=" + overLine).status, 414);
    // Read straight from the store, to show that neither refused request replaced or shortened the
    // record.
    EXPECT_EQ(server.store().readRecord(aliceToken).record, record);
}

TEST_P(ApiTest, ConcurrentClientsKeepEveryAccountConsistent) {
    std::vector<std::string> tokens;
    for (int i = 0; i < 4; ++i)
        tokens.push_back(server.addAccount("player" + std::to_string(i), "secret pass"));
    // Each thread writes to its own account through its own client, so the requests overlap in the
    // server while the final value of each account stays predictable.
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // tokens are shared by reference, which works because the vector no longer changes once
        // the first thread starts.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            for (int n = 1; n <= 25; ++n) {
                // The reply is not checked here; a lost write shows up below as a missing history
                // row. The added i keeps the players' balances apart, so a write to the wrong
                // account would be noticed.
                client.Get(("/api/money" +
                            query({{"id", tokens[i]}, {"sotien", std::to_string(n * 10 + i)}}))
                               .c_str());
            }
        });
    }
    // The balances and histories may only be read once the writers have finished.
    for (auto& t : threads) t.join();
    for (int i = 0; i < 4; ++i) {
        // The last write has n = 25, which gives 250 + i, so player 3 ends at 253.
        EXPECT_EQ(server.get("/api/user" + query({{"id", tokens[i]}})).body,
                  std::to_string(250 + i));
        // The starting balance plus 25 writes, each different from the one before, make 26 rows.
        // Asking for up to 100 leaves room for surplus rows to show.
        EXPECT_EQ(server.store().history(tokens[i], 100).size(), 26u);
    }
}

// Runs the whole suite once per store and puts the store's name in the test name, so a failure
// tells which one broke.
INSTANTIATE_TEST_SUITE_P(Stores, ApiTest, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace account_server::testing
