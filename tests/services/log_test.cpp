/*
 * Checks where log lines go. By default they reach stderr with a level prefix; while a LogCapture
 * lives, it collects them instead, as level and bare text. Captures nest, so the newest receives
 * the lines and its destruction hands them back to the one before.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace eng {
namespace {

TEST(LogTest, TheDefaultSinkWritesPrefixedLinesToStderr) {
    ::testing::internal::CaptureStderr();
    Log::info("Response: ok");
    Log::error("Error: Couldn't connect to server");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[info] Response: ok\n[error] Error: Couldn't connect to server\n");
}

TEST(LogTest, ACaptureCollectsLinesWithTheirLevels) {
    LogCapture capture;
    Log::info("update data focus");
    Log::error("Error: Unable to parse money value.");

    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "update data focus");
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.contains("parse money"));
    EXPECT_FALSE(capture.contains("password"));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST(LogTest, NestedCapturesRestoreTheOuterOneWhenDestroyed) {
    // The inner line must not appear here, which is why exactly one line is expected at the end.
    LogCapture outer;
    {
        LogCapture inner;
        Log::info("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    Log::info("outer");
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "outer");
}

TEST(LogTest, LinesFromSeveralThreadsAreAllKeptWhole) {
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::info("thread " + std::to_string(t));
        });
    }
    // All writers finish before the lines are read, so the count must be exactly 4 * 200 = 800.
    for (auto& thread : threads) thread.join();

    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    // A line torn or mixed by another thread could lose its "thread " start.
    for (const auto& line : capture.lines()) EXPECT_EQ(line.text.rfind("thread ", 0), 0u);
}

}  // namespace
}  // namespace eng
