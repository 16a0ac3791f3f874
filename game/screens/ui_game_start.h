#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// The level start panel: the level's number, and buttons that open the level or load it.
class UIGameStart : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> levelNoText;

  // "Level N" from the stored level counter (gift-box levels not counted).
  void SetUI();
  void OnStartButtonTap();
  void OnPlayButtonTap();

  void Start() override { SetUI(); }
};
