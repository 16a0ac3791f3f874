/*
 * Joins the category lists into one copy; the order matters because Logger keeps the first entry
 * of each name, so a predefined category wins over a custom one.
 */
#include "framework/logging/logger_configurator_config_node.h"

namespace Tessarin::FilteredLoggerConfigurator {

std::vector<FilteredLogger::CategoryConfig> LoggerConfiguratorConfigNode::Categories() const {
  std::vector<FilteredLogger::CategoryConfig> all = predefinedCategories.categories;
  all.insert(all.end(), customCategories.begin(), customCategories.end());
  for (const CategoryGroup& group : groupedCategories) all.insert(all.end(), group.categories.begin(), group.categories.end());
  return all;
}

}  // namespace Tessarin::FilteredLoggerConfigurator
