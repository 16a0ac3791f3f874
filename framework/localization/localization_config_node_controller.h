#pragma once

#include <memory>
#include <vector>

#include "framework/core/property_tree.h"
#include "framework/localization/localization_config_node.h"

namespace Tessarin::Config {
class Config;
}

namespace Tessarin::Localization {

// Reads the "localization" node and its translations from a configuration, once.
class LocalizationConfigNodeController {
 public:
  // Nothing without a configuration. Otherwise the node, the translations sub-tree (absent when
  // the configuration has none) and the supported languages in configuration order (all of
  // them with `useUnsupportedLanguages`; none without a node).
  void Load(const std::shared_ptr<Config::Config>& configuration, bool useUnsupportedLanguages);

  // The loaded node; null before Load and without a node.
  const std::shared_ptr<LocalizationConfigNode>& configNode() const { return configNode_; }
  // Each language points into the node, which it keeps alive.
  const std::vector<std::shared_ptr<ILanguage>>& languagesCache() const { return languagesCache_; }
  const PropertyTree* localizationPropertyTree() const { return localizationPropertyTree_.get(); }

 private:
  std::shared_ptr<LocalizationConfigNode> configNode_;
  std::vector<std::shared_ptr<ILanguage>> languagesCache_;
  PropertyTree::TreePtr localizationPropertyTree_;
};

}  // namespace Tessarin::Localization
