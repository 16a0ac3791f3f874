/*
 * Exercises the logger's filtering, its output configs and the static log calls by reading back
 * the lines that reach a recording output. A LoggerTest builds its own type registry and logger,
 * adds TestOutputConfig objects and sends lines from functions in chosen namespaces, because the
 * call site decides which category applies. Recorded lines gather in one process-wide list, which
 * a test has to take before it counts the next step, while the built-in output is checked through
 * the fixture's log. The last fixture lets the process build its logger from a configuration file
 * on disk instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "framework/core/config_tools.h"
#include "framework/framework_types.h"
#include "framework/logging/log.h"
#include "framework/logging/logger.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/temp_dir.h"

// Call sites in namespaces of their own: a line's categories come from the function it is
// logged from.
namespace LoggerTests::Config {
// current() is called in the body, so the location names this function and not its caller; as a
// default argument it would name the caller.
std::source_location FreeFunction() { return std::source_location::current(); }
struct ConfigTools {
  // The class adds one level to the category: LoggerTests.Config.ConfigTools here against
  // LoggerTests.Config for the free function above.
  static std::source_location Method() { return std::source_location::current(); }
};
}  // namespace LoggerTests::Config
namespace LoggerTests::Priority {
std::source_location Function() { return std::source_location::current(); }
}  // namespace LoggerTests::Priority
namespace LoggerTests::Other {
std::source_location Function() { return std::source_location::current(); }
}  // namespace LoggerTests::Other
namespace LoggerTests::Quiet {
// No location is passed, so a category that matches this line can only have come from this
// function's own call to Log::Warning.
void WarnThroughLog() { Tessarin::Log::Warning("quiet warning"); }
}  // namespace LoggerTests::Quiet

namespace {

using namespace Tessarin;
using namespace Tessarin::FilteredLogger;

struct Line {
  std::string message;
  unsigned priority;
  Severity severity;
};

// Every line of every RecordingOutput of the process.
struct Recorder {
  // Guards lines, which several threads append to at once in the config swapping test.
  std::mutex mutex;
  std::vector<Line> lines;

  // The tests name their output only by its type string and hold no pointer to the object, so the
  // lines go to one shared place. The local static is initialised once even if several threads get
  // here together.
  static Recorder& instance() {
    static Recorder recorder;
    return recorder;
  }
  // Empties the list under the same lock that reads it, so a line is returned by exactly one Take
  // and each result holds what came since the one before.
  std::vector<Line> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(lines, {});
  }
};

// The using declaration keeps any other Log overloads of the base visible, which the override
// below would otherwise hide.
struct RecordingOutput : ILoggerOutput {
  using ILoggerOutput::Log;
  void Log(const std::string& message, unsigned priority, Severity severity) override {
    auto& recorder = Recorder::instance();
    std::lock_guard lock(recorder.mutex);
    recorder.lines.push_back({message, priority, severity});
  }
};

// The defaults let every severity through, name no categories and turn the built-in output off, so
// a test sets only the fields it is about.
struct TestOutputConfig : ILoggerOutputConfig {
  std::vector<CategoryConfig> categories;
  Severity typeFilter = Severity::All;
  // Must equal the name the fixture registers RecordingOutput under, or AddConfig refuses the
  // config.
  std::string outputType = "LoggerTests.RecordingOutput";
  bool disableBuiltIn = true;

  std::vector<CategoryConfig> Categories() const override { return categories; }
  Severity TypeFilter() const override { return typeFilter; }
  std::string OutputProviderType() const override { return outputType; }
  bool DisableBuiltInOutput() const override { return disableBuiltIn; }
};

// A minimum of 0 filters nothing by priority, since an unsigned priority cannot be lower.
CategoryConfig Category(std::string name, Severity mask, unsigned minimumPriority = 0) {
  CategoryConfig category;
  category.category = std::move(name);
  category.logTypeFilter = mask;
  category.minimumPriority = minimumPriority;
  return category;
}

class LoggerTest : public framework_testing::FrameworkTest {
 protected:
  // The logger gets a registry of its own that knows the test types. The recorder outlives each
  // fixture, so the last step drops lines left by an earlier test of the same process.
  LoggerTest() : registry(std::make_shared<TypeRegistry>()) {
    RegisterFrameworkTypes(*registry);
    registry->Register<RecordingOutput>("LoggerTests.RecordingOutput").Bases<ILoggerOutput>();
    registry->Register<TestOutputConfig>("LoggerTests.TestOutputConfig").Bases<ILoggerOutputConfig>();
    logger = std::make_shared<Logger>(registry);
    Recorder::instance().Take();
  }

  // Takes the location as a parameter so that the test picks the category; a location taken in
  // here would give every line the same one.
  static void Send(Logger& target, const std::source_location& site, Severity severity, unsigned priority = 0,
                   std::string_view text = "line") {
    target.Send(severity, priority, nullptr, site, MessageArgs(text));
  }

  std::shared_ptr<TypeRegistry> registry;
  std::shared_ptr<Logger> logger;
};

// Each case goes through both Send and CanDisplayLog, which have to agree on whether the line is
// shown.
TEST_F(LoggerTest, FiltersByTypeFirstThenDeepestCategoryThenPriority) {
  auto config = std::make_shared<TestOutputConfig>();
  // Information is outside this mask, so it stays hidden even from ConfigTools::Method, whose
  // category accepts every severity.
  config->typeFilter = Severity::Warning | Severity::Error;
  // Shallow first on purpose: the logger sorts them deepest first.
  config->categories = {Category("LoggerTests.Config", Severity::Error),
                        Category("LoggerTests.Priority", Severity::All, 1),
                        Category("LoggerTests.Config.ConfigTools", Severity::All)};
  ASSERT_TRUE(logger->AddConfig(config));

  struct Case {
    const char* what;
    std::source_location site;
    Severity severity;
    unsigned priority;
    bool shown;
  };
  // A warning from FreeFunction meets the LoggerTests.Config mask, which holds only errors, and is
  // hidden. The same warning from ConfigTools::Method lies under that category too, but the deeper
  // one accepts it, so it is shown.
  const Case cases[] = {
      {"no category matches", LoggerTests::Other::Function(), Severity::Warning, 0, true},
      {"type filter before categories", LoggerTests::Other::Function(), Severity::Info, 0, false},
      {"namespace category hides warnings", LoggerTests::Config::FreeFunction(), Severity::Warning, 0, false},
      {"namespace category shows errors", LoggerTests::Config::FreeFunction(), Severity::Error, 0, true},
      {"deeper class category wins", LoggerTests::Config::ConfigTools::Method(), Severity::Warning, 0, true},
      {"type filter before the class category", LoggerTests::Config::ConfigTools::Method(), Severity::Info, 0, false},
      {"below the minimum priority", LoggerTests::Priority::Function(), Severity::Warning, 0, false},
      {"at the minimum priority", LoggerTests::Priority::Function(), Severity::Warning, 1, true},
  };
  for (const Case& c : cases) {
    Send(*logger, c.site, c.severity, c.priority);
    // Taking the lines in every round keeps a line of one case out of the count of the next.
    EXPECT_EQ(Recorder::instance().Take().size(), c.shown ? 1u : 0u) << c.what;
    EXPECT_EQ(logger->CanDisplayLog(c.severity, c.priority, c.site), c.shown) << c.what;
  }
}

// The None mask would hide this warning if its site were matched to LoggerTests.Config. With
// generated categories off there is nothing to match, the type filter is left at All, and one line
// arrives.
TEST_F(LoggerTest, WithoutGeneratedCategoriesOnlyTheTypeFilterApplies) {
  auto config = std::make_shared<TestOutputConfig>();
  config->categories = {Category("LoggerTests.Config", Severity::None)};
  logger->AddConfig(config);
  logger->SetAutogenerateCategories(false);
  Send(*logger, LoggerTests::Config::FreeFunction(), Severity::Warning);
  EXPECT_EQ(Recorder::instance().Take().size(), 1u);
}

// Both names appear first with All and then with None. The warning sent at the end is recorded
// once only if the first entry is kept; the later None would hide it.
TEST_F(LoggerTest, DuplicateCategoriesWarnOnceAndTheFirstDefinitionWins) {
  auto config = std::make_shared<TestOutputConfig>();
  // The built-in output stays on so that the logger's own warning reaches the fixture's log, where
  // it is counted.
  config->disableBuiltIn = false;
  config->categories = {Category("LoggerTests.Config", Severity::All), Category("LoggerTests.Other", Severity::All),
                        Category("LoggerTests.Config", Severity::None), Category("LoggerTests.Other", Severity::None)};
  ASSERT_TRUE(logger->AddConfig(config));

  EXPECT_EQ(log.Count(engine::LogType::Warning, "contains duplicate categories"), 1);
  EXPECT_TRUE(log.Contains("Output config 'LoggerTests.TestOutputConfig' contains duplicate categories:\n"
                           "LoggerTests.Config\nLoggerTests.Other\nFirst found category will be used and duplicates "
                           "will be removed. Remove duplicates from config to get rid of this warning."));
  // The duplicate warning may have gone to the recorder as well, so the list is emptied before the
  // line under test is sent.
  Recorder::instance().Take();
  Send(*logger, LoggerTests::Config::FreeFunction(), Severity::Warning);
  EXPECT_EQ(Recorder::instance().Take().size(), 1u);
}

// Follows one logger through three states: built-in output alone, the config in its place, and the
// built-in output again. Each state sends a text of its own, so the counts in the log cannot mix.
TEST_F(LoggerTest, ConfigThatDisablesTheBuiltInOutputReplacesItUntilRemoved) {
  EXPECT_EQ(logger->DefaultOutputConfiguration(), logger->builtInOutputConfiguration());
  Send(*logger, LoggerTests::Other::Function(), Severity::Info, 0, "to the console");
  EXPECT_EQ(log.Count(engine::LogType::Log, "to the console"), 1);

  auto config = std::make_shared<TestOutputConfig>();
  ASSERT_TRUE(logger->AddConfig(config));
  EXPECT_EQ(logger->DefaultOutputConfiguration(), config);
  Send(*logger, LoggerTests::Other::Function(), Severity::Info, 0, "to the recorder");
  EXPECT_EQ(log.Count(engine::LogType::Log, "to the recorder"), 0);
  EXPECT_EQ(Recorder::instance().Take().size(), 1u);

  // The second add of the same object returns false and changes no output. The error it logs lands
  // in the recorder because the built-in output is off at this point.
  EXPECT_FALSE(logger->AddConfig(config));
  const auto refusal = Recorder::instance().Take();
  ASSERT_EQ(refusal.size(), 1u) << "the logger's own error goes to its outputs";
  EXPECT_EQ(refusal[0].message, "You are trying to load already loaded config.");
  EXPECT_EQ(refusal[0].severity, Severity::Error);

  ASSERT_TRUE(logger->RemoveConfig(config));
  EXPECT_EQ(logger->DefaultOutputConfiguration(), logger->builtInOutputConfiguration());
  Send(*logger, LoggerTests::Other::Function(), Severity::Info, 0, "back to the console");
  EXPECT_EQ(log.Count(engine::LogType::Log, "back to the console"), 1);
  EXPECT_TRUE(Recorder::instance().Take().empty());
}

// A refused config must leave the logger as it was: the built-in configuration stays the default,
// and the error can be read in the fixture's log because that output was never turned off.
TEST_F(LoggerTest, ConfigWhoseOutputTypeIsUnknownIsRefused) {
  auto config = std::make_shared<TestOutputConfig>();
  config->outputType = "LoggerTests.NoSuchOutput";
  EXPECT_FALSE(logger->AddConfig(config));
  EXPECT_EQ(log.Count(engine::LogType::Error, "LoggerTests.NoSuchOutput"), 1);
  EXPECT_EQ(logger->DefaultOutputConfiguration(), logger->builtInOutputConfiguration());
}

// The counter sits behind a pointer, so the const ToString can raise it and a copy of the argument
// still counts in the same place.
struct CountedArgument {
  int* conversions;
  std::string ToString() const {
    ++*conversions;
    return "argument";
  }
};

// Both configs accept only errors, so the information and warning calls have no output that wants
// them and must cost neither a conversion nor a call of the builder.
TEST_F(LoggerTest, MessagesAndFormatArgumentsAreBuiltOnlyForShownLines) {
  auto config = std::make_shared<TestOutputConfig>();
  config->typeFilter = Severity::Error;
  logger->AddConfig(config);
  auto second = std::make_shared<TestOutputConfig>();
  second->typeFilter = Severity::Error;
  logger->AddConfig(second);
  // The static Log calls go to the logger set here, so this has to come before the first of them.
  Log::UseLogger(logger);

  int conversions = 0;
  int builds = 0;
  const CountedArgument argument{&conversions};
  // Handing over a callable instead of a finished string lets the text be built after the filters
  // have run; builds counts how often that happens.
  auto build = [&] {
    ++builds;
    return std::string("built");
  };
  Log::InfoFormat("hidden {0}", argument);
  Log::WarningFormat(2, "hidden {0} {0}", argument);
  Log::Info(build);
  EXPECT_EQ(conversions, 0);
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(Recorder::instance().Take().empty());

  Log::ErrorFormat("shown {0}", argument);
  Log::Error(build);
  EXPECT_EQ(conversions, 1) << "formatted once for both outputs";
  EXPECT_EQ(builds, 1);
  const auto lines = Recorder::instance().Take();
  // Two shown calls times two outputs makes four lines. They come in pairs, so index 0 starts the
  // first message and index 2 the second.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].message, "shown argument");
  EXPECT_EQ(lines[2].message, "built");
}

// The None mask on LoggerTests.Quiet hides the warning logged from that namespace.
TEST_F(LoggerTest, LogCallsCarryTheCallersCategoryAndPriority) {
  auto config = std::make_shared<TestOutputConfig>();
  config->categories = {Category("LoggerTests.Quiet", Severity::None)};
  logger->AddConfig(config);
  Log::UseLogger(logger);

  LoggerTests::Quiet::WarnThroughLog();
  EXPECT_TRUE(Recorder::instance().Take().empty());
  // This call is made from the test body, outside LoggerTests.Quiet, so the category does not
  // touch it.
  Log::Warning("loud warning", 3);
  const auto lines = Recorder::instance().Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "loud warning");
  EXPECT_EQ(lines[0].priority, 3u);
  EXPECT_EQ(lines[0].severity, Severity::Warning);
}

// Four threads send 2000 lines each while this thread keeps swapping two equal configs. Exactly
// 8000 recorded lines means that no line met a moment with neither config in use, or with both.
TEST_F(LoggerTest, LinesLoggedWhileConfigsAreSwappedAreNeitherLostNorDoubled) {
  auto first = std::make_shared<TestOutputConfig>();
  auto second = std::make_shared<TestOutputConfig>();
  logger->AddConfig(first);
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  // Counts the threads that are still sending. Each lowers it after its last line, so the swapping
  // goes on until all of them are done.
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kLines; ++i) Send(*logger, LoggerTests::Other::Function(), Severity::Warning);
      --running;
    });
  }
  bool firstInUse = true;
  while (running > 0) {
    // The config not in use is passed first and the one in use second; firstInUse flips after each
    // call to keep that order right.
    logger->ReplaceConfig(firstInUse ? second : first, firstInUse ? first : second);
    firstInUse = !firstInUse;
  }
  // The threads have to be joined before the vector goes away, since destroying a joinable
  // std::thread ends the process.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Recorder::instance().Take().size(), static_cast<std::size_t>(kThreads * kLines));
  // A gap between two configs could also show up as a line on the built-in output, so that is
  // checked apart from the total.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "line"), 0) << "the built-in output stayed off";
}

// The logger of the process, built on first use from the configuration's logger node.
class BuiltLoggerTest : public framework_testing::FrameworkTest {
 protected:
  // The file and the content path must be in place before the first Log call, because that call
  // builds the logger. Clearing the logger here makes sure the next call builds a new one.
  BuiltLoggerTest() {
    std::filesystem::create_directories(content.path() / "Core");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is announced.
    std::ofstream(content.path() / "Core" / "config.json") << R"({
      "Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode": {
        "customCategories": [{"category": "Tessarin.Config.ConfigTools", "logTypeFilter": "None"}]
      }
    })";
    engine::Application::SetContentPath(content.path());
    Log::UseLogger(nullptr);
  }

  testing_support::TempDir content;
};

// The first information line is sent only to trigger the build; it is hidden itself, while a
// warning passes with the same settings.
TEST_F(BuiltLoggerTest, LoggerIsBuiltFromTheConfigurationNodeAndFollowsItsPatches) {
  EXPECT_FALSE(Log::IsCreated());
  Log::Info("first line");
  ASSERT_TRUE(Log::IsCreated());
  // Loading the configuration happened while the logger was being built: to the console.
  EXPECT_EQ(log.Count(engine::LogType::Log, "Loaded local config."), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "first line"), 0) << "the release settings hide information";

  auto logger = Log::logger();
  EXPECT_NE(logger->DefaultOutputConfiguration(), logger->builtInOutputConfiguration());
  Log::Warning("a warning");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "a warning"), 1);

  // The patch changes only the type filter of the release settings. The logger already in use has
  // to follow it, so information that was hidden above is now written.
  Config::ConfigTools::ApplyPatch(R"({"Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode":
      {"releaseBuildFilterSettings": {"typeFilter": 7}}})",
                                  false);
  Log::Info("now shown");
  EXPECT_EQ(log.Count(engine::LogType::Log, "now shown"), 1);
  // The node's own category keeps ConfigTools quiet.
  Config::ConfigTools::ApplyPatch("not json", false);
  EXPECT_FALSE(log.Contains("Unable to apply patch"));
}

}  // namespace
