/*
 * Fills one ranking row and passes edits of the player's name on to storage. Initialize sets the
 * starting rank, name and points; afterwards the ranking screen drives the texts through SetRank,
 * SetPoint and ChangeRank.
 */
#include "game/screens/world_wide_user_content.h"

#include <algorithm>

#include <unicode/unistr.h>

#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/player_name.h"

std::string WorldWideUserContent::RankText(int value) { return "#" + std::to_string(std::max(1, value)); }

std::string WorldWideUserContent::UpperName(const std::string& name) {
  std::string upper;
  // Case mapping can change the length (ß becomes SS), so it works on the whole string, not byte
  // by byte.
  icu::UnicodeString::fromUTF8(name).toUpper().toUTF8String(upper);
  return upper;
}

void WorldWideUserContent::Awake() {
  if (nameInputField) {
    const engine::Ref<WorldWideUserContent> self = this;
    nameChanged_ = nameInputField->valueChanged().Subscribe([self](const std::string& typed) {
      if (self) self->PlayerNameChanged(typed);
    });
  }
}

void WorldWideUserContent::Initialize(bool isPlayer, int value, const std::string& userName, float userPoint) {
  // A name is shown as typed: tags in it are never read as colours.
  if (userNameText) userNameText->SetRichText(false);
  if (nameInputField && nameInputField->textComponent()) nameInputField->textComponent()->SetRichText(false);
  if (player) player->SetActive(isPlayer);
  if (fakeUser) fakeUser->SetActive(!isPlayer);
  rank = value;
  SetRank(value);
  const std::string name = isPlayer ? PlayerName::Clean(userName) : userName;
  if (userNameText) userNameText->SetText(name);
  SetPoint(userPoint);
  if (isPlayer && nameInputField) {
    // Showing the stored name is not the player typing one.
    showingName_ = true;
    // A change event raised by this call finds the flag set; otherwise the upper-case form would
    // be stored as the player's name.
    nameInputField->SetText(UpperName(name));
    showingName_ = false;
  }
}

// Changes the text only. The rank field keeps its value, and ChangeRank counts from that field.
void WorldWideUserContent::SetRank(int value) {
  if (rankNoText) rankNoText->SetText(RankText(value));
}

void WorldWideUserContent::SetPoint(float value) {
  if (userPointText) userPointText->SetText(Calculator::DollarText(value));
}

// The direction is the player's: when the player rises, a passed rival at 41 drops to 42.
void WorldWideUserContent::ChangeRank(bool isIncreasing) {
  if (isChanged) return;
  isChanged = true;
  rank += isIncreasing ? 1 : -1;
  SetRank(rank);
}

void WorldWideUserContent::PlayerNameChanged(const std::string& typed) {
  if (!showingName_) DataManager::SetPlayerName(PlayerName::Clean(typed));
}
