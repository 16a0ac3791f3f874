#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

// One row of the ranking: the player's (with a name field) or a rival's.
class WorldWideUserContent : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> fakeUser;
  engine::Ref<engine::Text> rankNoText;
  engine::Ref<engine::Text> userNameText;
  engine::Ref<engine::Text> userPointText;
  int rank = 0;
  // Its rank has been moved once.
  bool isChanged = false;
  engine::Ref<engine::InputField> nameInputField;

  // Shows one row: rank, name (never read as rich text) and points; the player's row has the name
  // field.
  void Initialize(bool isPlayer, int rank, const std::string& userName, float userPoint);
  // Shows a rank, and points as money.
  void SetRank(int value);
  void SetPoint(float value);
  // Moves the row's rank one up or down, once.
  void ChangeRank(bool isIncreasing);
  // Stores what the player typed as the name.
  void PlayerNameChanged(const std::string& typed);

  // "#12"; a rank below 1 shows as 1.
  static std::string RankText(int value);
  // The name in upper case.
  static std::string UpperName(const std::string& name);

  void Awake() override;

 private:
  engine::Subscription nameChanged_;
  bool showingName_ = false;
};
