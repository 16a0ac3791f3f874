/*
 * Shows the two switches as stored and opens the legal links. A tap writes the flipped value to
 * DataManager and then redraws through SetUI, so the store holds the only copy of each setting. A
 * link takes its address from LinkSource or the metadata service and passes through OpenLink,
 * which refuses what is not a web address.
 */
#include "game/home/ui_settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/url_scheme.h"
#include "framework/core/core.h"
#include "framework/metadata/i_application_metadata_service.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

using Metadata = Tessarin::Metadata::IApplicationMetadataService;

// The installed source, else the application-metadata service.
void OpenFrom(const std::function<std::string()>& source, std::string (Metadata::*link)(bool) const, const char* what) {
  std::string url;
  // An installed source decides alone, even when it answers an empty text; the service is asked
  // only while the slot is empty. With neither, url stays empty and is refused below.
  if (source) {
    url = source();
  } else if (const auto metadata = ::Core::GetService<Metadata>()) {
    url = ((*metadata).*link)(false);
  }
  if (!UISettings::OpenLink(url)) engine::Debug::LogWarning(std::string("no web address for the ") + what + " link: \"" + url + "\"");
}
}  // namespace

UISettings::Links& UISettings::LinkSource() { return engine::Engine::Current().GetSystem<Links>(); }

bool UISettings::OpenLink(const std::string& url) {
  if (!engine::IsWebUrl(url)) return false;
  engine::Application::OpenURL(url);
  return true;
}

void UISettings::SetUI() {
  const bool haptic = DataManager::Vibration();
  const bool sound = DataManager::Sound();
  // Each switch is a pair of objects with opposite visibility: stored vibration true shows
  // HapticOn and hides HapticOff.
  Show(HapticOn, haptic);
  Show(HapticOff, !haptic);
  Show(SoundOn, sound);
  Show(SoundOff, !sound);
}

void UISettings::OnHapticTap() {
  DataManager::SetVibration(!DataManager::Vibration());
  SetUI();
}

void UISettings::OnSoundTap() {
  DataManager::SetSound(!DataManager::Sound());
  SetUI();
}

void UISettings::CloseSettings() {
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeHomeUI();
}

void UISettings::TermsOfUseButtonClick() {
  OpenFrom(LinkSource().termsOfService, &Metadata::GetTermsOfServiceUrl, "terms of use");
}
void UISettings::PrivacyPolicy() { OpenFrom(LinkSource().privacyPolicy, &Metadata::GetPrivacyPolicyUrl, "privacy policy"); }
