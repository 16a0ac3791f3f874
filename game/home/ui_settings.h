#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

// The settings panel: the haptics and sound switches and the terms and privacy links.
class UISettings : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> HapticOn;
  engine::Ref<engine::GameObject> HapticOff;
  engine::Ref<engine::GameObject> SoundOn;
  engine::Ref<engine::GameObject> SoundOff;

  // Where the two links come from, one source per engine; an empty slot asks the
  // application-metadata service of the core. Each answers the address to open, or an empty
  // text when there is none.
  struct Links : engine::EngineSystem {
    std::function<std::string()> termsOfService;
    std::function<std::string()> privacyPolicy;
  };
  static Links& LinkSource();

  // Shows the vibration and sound switches as stored.
  void SetUI();
  // Turns vibration (or sound) over, stores it and shows it.
  void OnHapticTap();
  void OnSoundTap();
  // Back to the home panel.
  void CloseSettings();
  // Opens the terms of use (or the privacy policy) link; without an absolute http(s) address it
  // logs a warning and opens nothing.
  void TermsOfUseButtonClick();
  void PrivacyPolicy();
  // Opens an absolute http or https address through the engine's URL opener; anything else
  // (empty, relative, another scheme) opens nothing and is logged as a warning.
  static bool OpenLink(const std::string& url);

  void Start() override { SetUI(); }
};
