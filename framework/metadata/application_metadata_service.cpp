/*
 * Serves the app's identifier and its privacy and terms links. InitializeService takes them from
 * the engine and the configuration. Both link getters then go through ChooseLink, which picks a
 * localized or general link and, on request, passes it to WithMobileLayout.
 */
#include "framework/metadata/application_metadata_service.h"

#include <algorithm>

#include "engine/core/application.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/metadata/system_locale_provider.h"
#include "framework/utility/text_utility.h"

namespace Tessarin::Metadata {

void ApplicationMetadataService::InitializeService() {
  applicationIdentifier_ = ::engine::Application::identifier();
  // Replaces the default-constructed node; until then the getters answer with empty links.
  configNode_ = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<ApplicationMetadataConfigNode>(
      ApplicationMetadataConfigNode::NodeKey);
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const {
  return ChooseLink(&LocalizedPrivacyPolicyUrls::privacyPolicyUrl, configNode_->privacyPolicyUrl, shouldGetMobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const {
  return ChooseLink(&LocalizedPrivacyPolicyUrls::termsOfServiceUrl, configNode_->termsOfServiceUrl,
                    shouldGetMobileView);
}

// The member pointer selects which link of an entry to read, so both getters share one search.
std::string ApplicationMetadataService::ChooseLink(std::string LocalizedPrivacyPolicyUrls::*localized,
                                                   const std::string& general, bool shouldGetMobileView) const {
  std::string link = general;
  if (!configNode_->localizedUrls.empty()) {
    const std::string language = SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName();
    for (const LocalizedPrivacyPolicyUrls& entry : configNode_->localizedUrls) {
      if (Utility::TextUtility::EqualsIgnoringCase(entry.isoLanguageCode, language)) {
        // The first matching entry wins; a later duplicate of the language is ignored.
        link = entry.*localized;
        break;
      }
    }
  }
  return shouldGetMobileView ? WithMobileLayout(link) : link;
}

std::string ApplicationMetadataService::WithMobileLayout(const std::string& url) {
  if (url.empty()) return url;
  // Without a '#', find returns npos and min turns it into the end of the text.
  const std::size_t fragment = std::min(url.find('#'), url.size());
  // A '?' behind the '#' belongs to the fragment and does not count as a query.
  const bool hasQuery = url.find('?') < fragment;
  const char last = fragment > 0 ? url[fragment - 1] : '\0';
  // For example, "a?x=1#top" becomes "a?x=1&layout=mobile#top", while "a?" already ends in a
  // separator and becomes "a?layout=mobile".
  const char* separator = !hasQuery ? "?" : (last == '?' || last == '&') ? "" : "&";
  return url.substr(0, fragment) + separator + MobileLayoutParameter + url.substr(fragment);
}

}  // namespace Tessarin::Metadata
