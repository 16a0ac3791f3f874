/*
 * Loads the localization node from a configuration and prepares what the service reads afterwards:
 * the translations sub-tree and a list of shared pointers to the languages offered.
 */
#include "framework/localization/localization_config_node_controller.h"

#include "framework/core/config.h"

namespace Tessarin::Localization {

void LocalizationConfigNodeController::Load(const std::shared_ptr<Config::Config>& configuration,
                                            bool useUnsupportedLanguages) {
  if (!configuration) return;
  // Cleared first, so that a configuration without translations does not leave the tree of an
  // earlier load in place.
  localizationPropertyTree_.reset();
  if (const PropertyTree* node = configuration->GetPropertyTree(LocalizationConfigNode::ConfigKey)) {
    // Shares the configuration, whose storage holds the level, so patches show through.
    PropertyTree* translations = node->propertyTrees().Find(LocalizationConfigNode::TranslationsKey);
    if (translations) localizationPropertyTree_ = PropertyTree::TreePtr(configuration, translations);
  }
  configNode_ = configuration->GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey);
  languagesCache_.clear();
  if (!configNode_) return;
  for (Language& language : configNode_->languages) {
    // The pointer aims at an element of the node's vector, so languages must not be resized after
    // this.
    if (language.isSupported || useUnsupportedLanguages) languagesCache_.emplace_back(configNode_, &language);
  }
}

}  // namespace Tessarin::Localization
