/*
 * Checks that info, warning and error messages all reach the engine log as plain log lines, with
 * numbered places filled in and doubled braces written as single ones.
 */
#include <gtest/gtest.h>

#include "sdk/facade/sdk_log.h"
#include "tests/support/log_capture.h"

namespace {

TEST(SdkLogTest, EveryLevelWritesOnePlainLineWithItsArgumentsFilledIn) {
  testing_support::LogCapture log;
  Vexta::Utils::Log::Info("plain");
  Vexta::Utils::Log::WarningFormat("{0} of {1}", 3, "five");
  Vexta::Utils::Log::ErrorFormat("braces {{kept}} {0}", 1.5);
  const auto entries = log.entries();
  // Checked first because the lines below index the entries.
  ASSERT_EQ(entries.size(), 3u);
  for (const auto& entry : entries) EXPECT_EQ(entry.type, engine::LogType::Log) << entry.message;
  EXPECT_EQ(entries[0].message, "plain");
  EXPECT_EQ(entries[1].message, "3 of five");
  EXPECT_EQ(entries[2].message, "braces {kept} 1.5");
}

}  // namespace
