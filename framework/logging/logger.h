#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <source_location>
#include <vector>

#include "engine/core/event.h"
#include "framework/logging/logger_output.h"
#include "framework/logging/logger_output_config.h"
#include "framework/logging/message_args.h"

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::FilteredLogger {

// Sends lines to its outputs, each filtered by severity and by the categories of the calling
// method. The outputs are published as an immutable snapshot: a line logged from any thread
// while configurations are added, removed or reloaded sees either the old set or the new one.
class Logger {
 public:
  // Starts with the built-in output (DefaultOutputConfig, the engine console). With
  // `discoverLoaders`, every ILoggerOutputConfigLoader of the registry is created in
  // registration order and its configuration added, up to the first that loads nothing.
  explicit Logger(std::shared_ptr<TypeRegistry> registry = nullptr, bool discoverLoaders = false);
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Renders the line once and hands it to every output that accepts it; an output that throws is
  // logged and the others still get it. Any thread.
  void Send(Severity severity, unsigned priority, const engine::Object* context, const std::source_location& site,
            const MessageArgs& message) const;

  // Whether some output (or the output of `config`) would show a line of that call site.
  bool CanDisplayLog(Severity severity, unsigned priority, const std::source_location& site) const;
  bool CanDisplayLog(Severity severity, unsigned priority, const ILoggerOutputConfig& config,
                     const std::source_location& site) const;

  // Refused (false, with an error) when the configuration is already in use or its output
  // type cannot be created.
  bool AddConfig(const std::shared_ptr<ILoggerOutputConfig>& config);
  bool RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config);
  // Swaps `oldConfig` for `newConfig` (they may be the same, reloaded object) in one step.
  bool ReplaceConfig(const std::shared_ptr<ILoggerOutputConfig>& newConfig,
                     const std::shared_ptr<ILoggerOutputConfig>& oldConfig);

  // The first configuration that disables the built-in output, else the built-in one.
  std::shared_ptr<ILoggerOutputConfig> DefaultOutputConfiguration() const;
  const std::shared_ptr<ILoggerOutputConfig>& builtInOutputConfiguration() const { return builtInConfig_; }
  std::vector<std::shared_ptr<ILoggerOutputConfig>> outputConfigurations() const;

  // Whether lines get their categories from the calling method's name; without it every line
  // passes the category filters.
  bool AutogenerateCategories() const;
  void SetAutogenerateCategories(bool on);

 private:
  struct Output {
    std::shared_ptr<ILoggerOutputConfig> config;
    std::shared_ptr<ILoggerOutput> output;
    Severity typeFilter;
    std::vector<CategoryConfig> categories;  // deepest first, one per name
  };
  struct Snapshot {
    std::vector<std::shared_ptr<const Output>> outputs;
    bool autogenerateCategories = true;
  };

  // The output of a configuration; null, with an error, when its type cannot be created.
  std::shared_ptr<const Output> MakeOutput(const std::shared_ptr<ILoggerOutputConfig>& config) const;
  static bool Accepts(const Output& output, Severity severity, unsigned priority, std::string_view name);
  // Rebuilds the list from `configs` with the built-in output placed by the rules.
  void Publish(std::vector<std::shared_ptr<const Output>> outputs, bool autogenerate);
  void DiscoverLoaders();

  std::shared_ptr<TypeRegistry> registry_;
  std::shared_ptr<ILoggerOutputConfig> builtInConfig_;
  std::shared_ptr<const Output> builtInOutput_;
  // Readers copy the pointer under the lock and use the snapshot without it.
  std::shared_ptr<const Snapshot> LoadSnapshot() const;
  void StoreSnapshot(std::shared_ptr<const Snapshot> snapshot);
  mutable std::mutex snapshotMutex_;
  std::shared_ptr<const Snapshot> snapshot_;
  std::mutex writeMutex_;
  std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders_;
  std::vector<engine::Subscription> loaderSubscriptions_;
};

}  // namespace Tessarin::FilteredLogger
