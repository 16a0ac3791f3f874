/*
 * Covers small utilities that share one error policy or one kind of limit. Exceptions::Throw
 * either throws or, when the diagnostics node turns throwing off, reports to subscribers and the
 * log and returns. The semaphore's refusal to go below zero follows that policy, so it is tested
 * in both modes, and the identifier counter is run up to its last value and one step past it.
 */
#include <gtest/gtest.h>

#include "framework/core/property_tree.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/semaphore.h"
#include "framework/utility/simple_guid.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using Tessarin::Utility::Exceptions;

class ExceptionsTest : public framework_testing::FrameworkTest {};

TEST_F(ExceptionsTest, ThrowsOrOnlyReportsByTheDiagnosticsNode) {
  std::vector<std::string> reported;
  auto subscription = Exceptions::WouldThrow().Subscribe([&](const std::exception& e) { reported.push_back(e.what()); });

  // Throwing is the default, and an exception that is really thrown is not reported to WouldThrow
  // as well.
  EXPECT_THROW(Exceptions::Throw(ArgumentException("broken", "key")), ArgumentException);
  EXPECT_TRUE(reported.empty());

  PropertyTree diagnostics;
  diagnostics.AddProperty("throwExceptions", "false");
  Exceptions::Initialize(&diagnostics);
  EXPECT_NO_THROW(Exceptions::Throw(InvalidOperationException("still broken")));
  EXPECT_EQ(reported, (std::vector<std::string>{"still broken"}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Exception has not been thrown! still broken"), 1);

  Exceptions::Initialize(nullptr);
  EXPECT_TRUE(Exceptions::throwExceptions()) << "no diagnostics tree: the default";
}

TEST_F(ExceptionsTest, DiagnosticsValuesAreReadWithoutRegardToCase) {
  struct Case {
    const char* value;
    bool throws;
    bool warns;
  };
  // A value that is neither true nor false keeps the default, which is to throw, and leaves a
  // warning.
  const Case cases[] = {{"False", false, false}, {"TRUE", true, false}, {"maybe", true, true}};
  for (const Case& c : cases) {
    log.Clear();
    PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", c.value);
    Exceptions::Initialize(&diagnostics);
    EXPECT_EQ(Exceptions::throwExceptions(), c.throws) << c.value;
    EXPECT_EQ(log.Count(engine::LogType::Warning, "throwExceptions"), c.warns ? 1 : 0) << c.value;
  }
}

TEST_F(ExceptionsTest, SemaphoreLocksWhileRaisedAndRefusesReleaseAtZero) {
  Utility::Semaphore semaphore;
  int locked = 0;
  int unlocked = 0;
  auto a = semaphore.Locked().Subscribe([&] { ++locked; });
  auto b = semaphore.Unlocked().Subscribe([&] { ++unlocked; });
  // The events mark the edges and not each call: the value goes 1, 2, 1, 0, Locked fires on the
  // first step and Unlocked on the last.
  semaphore.Raise();
  semaphore.Raise();
  EXPECT_TRUE(semaphore.IsLocked());
  semaphore.Release();
  EXPECT_EQ(unlocked, 0);
  semaphore.Release();
  EXPECT_TRUE(semaphore.IsUnlocked());
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(unlocked, 1);

  try {
    semaphore.Release();
    FAIL() << "release at 0 accepted";
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "Semaphore exception: Value is 0 when trying to release");
  }
  // With throwing off, Release returns to its caller, so it must also leave the value at 0 and
  // raise no second Unlocked.
  Exceptions::SetThrowExceptions(false);
  semaphore.Release();
  EXPECT_EQ(semaphore.Value(), 0);
  EXPECT_EQ(unlocked, 1);
}

TEST(SimpleGuidTest, CountsOverTheAlphabetUpToTheLength) {
  Utility::SimpleGuid guid(2);
  EXPECT_EQ(guid.Next(), "1");
  // The alphabet has 62 characters and the count starts at 1, so 60 more steps reach 61, the last
  // single character "z". The next step carries over to "10", which is 62.
  for (int i = 0; i < 60; ++i) guid.Next();
  EXPECT_EQ(guid.current(), "z");
  EXPECT_EQ(guid.Next(), "10");
  std::string last;
  // From 62, another 62 * 62 - 62 - 1 = 3781 steps reach 3843, the highest value two characters
  // can hold.
  for (int i = 0; i < 62 * 62 - 62 - 1; ++i) last = guid.Next();
  EXPECT_EQ(last, "zz");
  try {
    guid.Next();
    FAIL() << "an identifier past the length";
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "Unable to create next guid within provided length.");
  }
}

}  // namespace
