/*
 * Checks the named stopwatches by the lines they log. A key is started, may be read while it runs,
 * and is ended, which logs the time and forgets the key. Further tests cover an unknown key,
 * logging without a logger, and use from several threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "framework/utility/performance.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Utility::Performance;

class PerformanceTest : public framework_testing::FrameworkTest {};

TEST_F(PerformanceTest, EndingAKeyNeverStartedLogsOnlyThatItIsNotMeasured) {
  Performance::EndExecution("never");
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "Performance: The key \"never\" not being currently measured. ignoring");
  EXPECT_EQ(entries[0].type, engine::LogType::Log);
}

TEST_F(PerformanceTest, EndingAMeasuredKeyLogsItsTimeAndStopsIt) {
  Performance::StartExecution("core_init");
  EXPECT_TRUE(Performance::TryGetExecutionTimeTicks("core_init").has_value());
  EXPECT_GE(*Performance::TryGetExecutionTimeSeconds("core_init"), 0.0);
  Performance::EndExecution("core_init");
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  // Times differ from run to run, so only their form is checked. The pattern has to match the
  // whole message, not a part of it.
  EXPECT_THAT(entries[0].message,
              testing::MatchesRegex(R"(Performance: Execution of "core_init" took [0-9]+ ms \([0-9]+ ticks\))"));
  EXPECT_FALSE(Performance::TryGetExecutionTimeTicks("core_init").has_value());
}

TEST_F(PerformanceTest, BeforeTheLoggerExistsLinesGoToTheConsole) {
  // Takes the logger away and keeps the old one, which is put back at the end for the fixture and
  // later tests.
  auto logger = Tessarin::Log::UseLogger(nullptr);
  Performance::EndExecution("early");
  EXPECT_FALSE(Tessarin::Log::IsCreated()) << "the stopwatch does not build the logger";
  EXPECT_EQ(log.Count(engine::LogType::Log, "The key \"early\""), 1);
  Tessarin::Log::UseLogger(logger);
}

TEST_F(PerformanceTest, StopwatchesAreSafeFromManyThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // No two threads share a key, but each thread reuses its five keys over and over. What is
        // tested is the shared storage behind them: 4 threads x 200 rounds must give 800 lines.
        const std::string key = "key" + std::to_string(t) + "_" + std::to_string(i % 5);
        Performance::StartExecution(key);
        Performance::TryGetExecutionTimeTicks(key);
        Performance::EndExecution(key);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(log.Count(engine::LogType::Log, "Execution of"), 800);
}

}  // namespace
