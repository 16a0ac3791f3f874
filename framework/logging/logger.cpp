/*
 * Filters log lines and passes them to a set of outputs that can change while other threads log.
 * Send and the CanDisplayLog overloads take the current snapshot and ask Accepts about its
 * outputs, without holding a lock meanwhile. Changes run the other way: AddConfig, RemoveConfig,
 * ReplaceConfig and SetAutogenerateCategories take writeMutex_, copy the output list, edit the
 * copy and give it to Publish, which stores a new snapshot. The constructor publishes the built-in
 * output first and may then let loaders add theirs.
 */
#include "framework/logging/logger.h"

#include <algorithm>

#include "framework/logging/call_site.h"
#include "framework/logging/default_output_config.h"
#include "framework/logging/engine_console_output.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/type_name.h"

namespace Tessarin::FilteredLogger {

namespace {

// Prefers the registered name and falls back to the C++ type name for types the registry does not
// know.
std::string TypeNameOf(const ILoggerOutputConfig& config, const TypeRegistry& registry) {
  if (const TypeInfo* type = registry.FindRuntimeType(config)) return type->fullName();
  return DemangledName(typeid(config));
}

}  // namespace

Logger::Logger(std::shared_ptr<TypeRegistry> registry, bool discoverLoaders)
    : registry_(registry ? std::move(registry) : Utility::ReflectionUtility::registry()),
      builtInConfig_(std::make_shared<DefaultOutputConfig>()) {
  // Made once and kept, because Publish recognises the built-in output by this pointer. Its empty
  // category list leaves the type filter as its sole test.
  builtInOutput_ = std::make_shared<const Output>(
      Output{builtInConfig_, std::make_shared<EngineConsoleOutput>(), builtInConfig_->TypeFilter(), {}});
  // A snapshot must exist before the loaders run, since adding a configuration or sending an error
  // reads it.
  StoreSnapshot(std::make_shared<const Snapshot>(Snapshot{{builtInOutput_}, true}));
  if (discoverLoaders) DiscoverLoaders();
}

// The handlers hold a raw pointer to this logger, so their subscriptions are dropped while the
// members that ReplaceConfig uses still exist.
Logger::~Logger() { loaderSubscriptions_.clear(); }

void Logger::DiscoverLoaders() {
  const TypeInfo* loaderType = registry_->Find<ILoggerOutputConfigLoader>();
  if (!loaderType) return;
  bool autogenerate = false;
  for (const TypeInfo* type : registry_->GetInheritingTypes(*loaderType, false, false)) {
    auto loader = registry_->CreateInstance<ILoggerOutputConfigLoader>(*type);
    if (!loader) continue;
    loaders_.push_back(loader);
    loaderSubscriptions_.push_back(loader->LoggerOutputConfigChangedFrom().Subscribe(
        [this](const std::shared_ptr<ILoggerOutputConfig>& newConfig,
               const std::shared_ptr<ILoggerOutputConfig>& oldConfig) { ReplaceConfig(newConfig, oldConfig); }));
    auto config = loader->Load();
    autogenerate = autogenerate || loader->AutogenerateCategories();
    // The loop stops here, but this loader stays subscribed and its AutogenerateCategories answer
    // has already been counted. A later change event from it still reaches ReplaceConfig, which
    // can add the configuration then.
    if (!config) break;
    AddConfig(config);
  }
  // On when there are no loaders, or when at least one loader that was asked wants it: answers of
  // false and true give true, a single false gives false.
  SetAutogenerateCategories(loaders_.empty() || autogenerate);
}

// The type filter comes first, then the first category that covers the name decides alone. With
// "A.B" at minimum priority 2 ahead of "A" at 0, a line from "A.B.C" with priority 1 is refused by
// "A.B", and "A" is not consulted. A name that no category covers is accepted.
bool Logger::Accepts(const Output& output, Severity severity, unsigned priority, std::string_view name) {
  if (!Includes(output.typeFilter, severity)) return false;
  if (output.categories.empty() || name.empty()) return true;
  for (const CategoryConfig& category : output.categories) {
    if (category.Covers(name)) return Includes(category.logTypeFilter, severity) && category.minimumPriority <= priority;
  }
  return true;
}

void Logger::Send(Severity severity, unsigned priority, const engine::Object* context,
                  const std::source_location& site, const MessageArgs& message) const {
  // Holding the snapshot keeps its outputs alive through the loop, even if a configuration is
  // removed meanwhile.
  const auto snapshot = LoadSnapshot();
  const std::string* name = nullptr;
  std::string text;
  bool rendered = false;
  for (const auto& output : snapshot->outputs) {
    if (!Includes(output->typeFilter, severity)) continue;
    // The name is looked up at most once, and just when an output that passed the type filter has
    // categories. With autogeneration off it stays empty, and Accepts then skips the categories.
    if (!name && !output->categories.empty() && snapshot->autogenerateCategories) name = &CategoryNameOf(site);
    if (!Accepts(*output, severity, priority, name ? std::string_view(*name) : std::string_view())) continue;
    // Rendering waits until an output accepts the line and happens once for all of them, so a
    // message function is not run for a line nobody shows.
    if (!rendered) {
      text = message.Render();
      rendered = true;
    }
    engine::CallGuarded([&] { output->output->Log(text, priority, severity, context); });
  }
}

bool Logger::CanDisplayLog(Severity severity, unsigned priority, const std::source_location& site) const {
  const auto snapshot = LoadSnapshot();
  const std::string_view name = snapshot->autogenerateCategories ? std::string_view(CategoryNameOf(site)) : "";
  return std::any_of(snapshot->outputs.begin(), snapshot->outputs.end(),
                     [&](const auto& output) { return Accepts(*output, severity, priority, name); });
}

bool Logger::CanDisplayLog(Severity severity, unsigned priority, const ILoggerOutputConfig& config,
                           const std::source_location& site) const {
  const auto snapshot = LoadSnapshot();
  const std::string_view name = snapshot->autogenerateCategories ? std::string_view(CategoryNameOf(site)) : "";
  for (const auto& output : snapshot->outputs) {
    // Outputs are matched by the address of their configuration; one that is not in use gives
    // false.
    if (output->config.get() == &config) return Accepts(*output, severity, priority, name);
  }
  return false;
}

// Builds the output for a configuration, or returns null when its type cannot be created. The type
// filter and categories are copied here, so later edits to the configuration have no effect until
// ReplaceConfig builds the output again.
std::shared_ptr<const Logger::Output> Logger::MakeOutput(const std::shared_ptr<ILoggerOutputConfig>& config) const {
  const std::string outputType = config->OutputProviderType();
  auto output = registry_->CreateInstance<ILoggerOutput>(outputType);
  if (!output) {
    Send(Severity::Error, 0, nullptr, std::source_location::current(),
         MessageArgs(std::string("Cannot create the log output of type '" + outputType +
                                 "'; the output config is not used.")));
    return nullptr;
  }
  std::vector<CategoryConfig> categories = config->Categories();
  // Accepts stops at the first match, so deeper categories must come first. The sort is stable so
  // that entries with the same name keep their configured order, and the first one configured is
  // the one kept below.
  std::stable_sort(categories.begin(), categories.end(),
                   [](const CategoryConfig& a, const CategoryConfig& b) { return a.Depth() > b.Depth(); });
  std::vector<CategoryConfig> unique;
  std::string duplicates;
  for (CategoryConfig& category : categories) {
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const CategoryConfig& c) { return c.category == category.category; });
    if (seen) {
      duplicates += "\n" + category.category;
    } else {
      unique.push_back(std::move(category));
    }
  }
  if (!duplicates.empty()) {
    const std::string warning = "Output config '" + TypeNameOf(*config, *registry_) +
                                "' contains duplicate categories:" + duplicates +
                                "\nFirst found category will be used and duplicates will be removed. Remove "
                                "duplicates from config to get rid of this warning.";
    Send(Severity::Warning, 0, nullptr, std::source_location::current(), MessageArgs(std::string_view(warning)));
  }
  return std::make_shared<const Output>(Output{config, std::move(output), config->TypeFilter(), std::move(unique)});
}

// Callers hold writeMutex_. The built-in output is taken out and then put back in front unless a
// remaining configuration disables it: adding X that disables it turns [built-in] into [X], and
// removing X gives [built-in] again.
void Logger::Publish(std::vector<std::shared_ptr<const Output>> outputs, bool autogenerate) {
  std::erase_if(outputs, [&](const auto& o) { return o == builtInOutput_; });
  const bool builtInDisabled =
      std::any_of(outputs.begin(), outputs.end(), [](const auto& o) { return o->config->DisableBuiltInOutput(); });
  if (!builtInDisabled) outputs.insert(outputs.begin(), builtInOutput_);
  StoreSnapshot(std::make_shared<const Snapshot>(Snapshot{std::move(outputs), autogenerate}));
}

bool Logger::AddConfig(const std::shared_ptr<ILoggerOutputConfig>& config) {
  return ReplaceConfig(config, nullptr);
}

bool Logger::RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config) {
  // The built-in configuration cannot be removed, just hidden by another one that disables it.
  if (!config || config == builtInConfig_) return false;
  std::lock_guard lock(writeMutex_);
  const auto current = LoadSnapshot();
  auto outputs = current->outputs;
  const auto removed = std::erase_if(outputs, [&](const auto& o) { return o->config == config; });
  if (removed == 0) return false;
  Publish(std::move(outputs), current->autogenerateCategories);
  return true;
}

bool Logger::ReplaceConfig(const std::shared_ptr<ILoggerOutputConfig>& newConfig,
                           const std::shared_ptr<ILoggerOutputConfig>& oldConfig) {
  // This must come before the lock, because RemoveConfig takes writeMutex_ itself and the mutex is
  // not recursive.
  if (!newConfig) return oldConfig ? RemoveConfig(oldConfig) : false;
  // Held from reading the snapshot to publishing the next one; otherwise two changes at once could
  // start from the same list and one would be lost.
  std::lock_guard lock(writeMutex_);
  const auto current = LoadSnapshot();
  auto outputs = current->outputs;
  auto at = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return oldConfig && o->config == oldConfig; });
  const bool inUse = std::any_of(outputs.begin(), outputs.end(), [&](const auto& o) { return o->config == newConfig; });
  // The same object as old and new is a reload and is let through, so that its output is built
  // afresh.
  if (inUse && newConfig != oldConfig) {
    Send(Severity::Error, 0, nullptr, std::source_location::current(),
         MessageArgs(std::string_view("You are trying to load already loaded config.")));
    return false;
  }
  auto output = MakeOutput(newConfig);
  // Nothing has been published yet, so on failure the old output stays in use.
  if (!output) return false;
  // A replacement keeps its place in the list. An old configuration that is null or not found is
  // no error: the new one is appended, which is how AddConfig works.
  if (at != outputs.end()) {
    *at = std::move(output);
  } else {
    outputs.push_back(std::move(output));
  }
  Publish(std::move(outputs), current->autogenerateCategories);
  return true;
}

std::shared_ptr<ILoggerOutputConfig> Logger::DefaultOutputConfiguration() const {
  for (const auto& output : LoadSnapshot()->outputs) {
    if (output->config->DisableBuiltInOutput()) return output->config;
  }
  return builtInConfig_;
}

std::vector<std::shared_ptr<ILoggerOutputConfig>> Logger::outputConfigurations() const {
  std::vector<std::shared_ptr<ILoggerOutputConfig>> configs;
  for (const auto& output : LoadSnapshot()->outputs) configs.push_back(output->config);
  return configs;
}

bool Logger::AutogenerateCategories() const { return LoadSnapshot()->autogenerateCategories; }

void Logger::SetAutogenerateCategories(bool on) {
  std::lock_guard lock(writeMutex_);
  // Republishes the same outputs, since a published snapshot is not modified in place.
  Publish(LoadSnapshot()->outputs, on);
}

std::shared_ptr<const Logger::Snapshot> Logger::LoadSnapshot() const {
  std::lock_guard lock(snapshotMutex_);
  // The returned copy keeps this snapshot alive after StoreSnapshot has put another in its place.
  return snapshot_;
}

void Logger::StoreSnapshot(std::shared_ptr<const Snapshot> snapshot) {
  std::lock_guard lock(snapshotMutex_);
  snapshot_ = std::move(snapshot);
}

}  // namespace Tessarin::FilteredLogger
