/*
 * Defines the configuration node that holds the logger's settings and also serves directly as one
 * of its output configurations. The JsonFields templates list the stored fields, and the
 * ILoggerOutputConfig overrides answer from those same fields. Logger reads the overrides when it
 * builds an output, so a changed field counts only after the logger replaces the configuration.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/json_config_node.h"
#include "framework/logging/category_config.h"
#include "framework/logging/default_output_config.h"
#include "framework/logging/logger_output_config.h"

namespace Tessarin::FilteredLoggerConfigurator {

// The output and filters of one kind of build.
struct BuildFilterSettings {
  std::string outputType = FilteredLogger::DefaultOutputConfig::kOutputType;
  // Everything passes by default; the release settings in the node below narrow this.
  Severity typeFilter = kEverySeverity;
  bool autogenerateCategories = true;

  // Pairs each stored key with its member. The key strings belong to the saved format, so renaming
  // one would no longer match existing files.
  template <class L>
  static void JsonFields(L& f) {
    f.Field("outputType", &BuildFilterSettings::outputType);
    f.Field("typeFilter", &BuildFilterSettings::typeFilter);
    f.Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
  }
};

// A named list of category filters.
struct CategoryGroup {
  // Neither of these flags affects filtering: Categories() takes just the list from a group.
  bool disableNameChanges = false;
  bool disableCategoriesChanges = false;
  std::string name;
  std::vector<FilteredLogger::CategoryConfig> categories;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("disableNameChanges", &CategoryGroup::disableNameChanges);
    f.Field("disableCategoriesChanges", &CategoryGroup::disableCategoriesChanges);
    f.Field("name", &CategoryGroup::name);
    f.Field("categories", &CategoryGroup::categories);
  }
};

// The logger's configuration node. As an output configuration it gives the release settings
// (in every build), the predefined, custom and grouped categories in that order, and replaces
// the built-in output.
class LoggerConfiguratorConfigNode : public Config::JsonConfigNode, public FilteredLogger::ILoggerOutputConfig {
 public:
  // By default an Info line is dropped here, while warnings and errors go on to the category
  // filters.
  BuildFilterSettings releaseBuildFilterSettings{.outputType = FilteredLogger::DefaultOutputConfig::kOutputType,
                                                 .typeFilter = Severity::Warning | Severity::Error,
                                                 .autogenerateCategories = true};
  BuildFilterSettings devBuildFilterSettings;
  BuildFilterSettings editorFilterSettings;
  CategoryGroup predefinedCategories{
      .disableNameChanges = false, .disableCategoriesChanges = false, .name = "Predefined Categories", .categories = {}};
  std::vector<FilteredLogger::CategoryConfig> customCategories;
  std::vector<CategoryGroup> groupedCategories;

  std::vector<FilteredLogger::CategoryConfig> Categories() const override;
  Severity TypeFilter() const override { return releaseBuildFilterSettings.typeFilter; }
  std::string OutputProviderType() const override { return releaseBuildFilterSettings.outputType; }
  // Makes Logger::Publish leave the built-in output out for as long as this node is in use.
  bool DisableBuiltInOutput() const override { return true; }

  template <class L>
  static void JsonFields(L& f) {
    // Lists the inherited fields as well; without this call they would be missing from the node's
    // field list.
    f.template Base<Config::JsonConfigNode>();
    f.Field("releaseBuildFilterSettings", &LoggerConfiguratorConfigNode::releaseBuildFilterSettings);
    f.Field("devBuildFilterSettings", &LoggerConfiguratorConfigNode::devBuildFilterSettings);
    f.Field("editorFilterSettings", &LoggerConfiguratorConfigNode::editorFilterSettings);
    f.Field("predefinedCategories", &LoggerConfiguratorConfigNode::predefinedCategories);
    f.Field("customCategories", &LoggerConfiguratorConfigNode::customCategories);
    f.Field("groupedCategories", &LoggerConfiguratorConfigNode::groupedCategories);
  }
};

// The older layout of the node.
class LoggerConfiguratorLegacyConfigNode : public LoggerConfiguratorConfigNode {
 public:
  bool imported = false;

  template <class L>
  static void JsonFields(L& f) {
    // Takes over the parent's whole field list, so this layout differs from it just by the one
    // field below.
    f.template Base<LoggerConfiguratorConfigNode>();
    f.Field("imported", &LoggerConfiguratorLegacyConfigNode::imported);
  }
};

}  // namespace Tessarin::FilteredLoggerConfigurator
