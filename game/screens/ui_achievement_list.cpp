/*
 * Keeps the heart count and its refill clock in the player's data and shows them above the
 * challenge cards. Start builds the cards and catches up on elapsed time, OnEnable repeats the
 * catch-up at later showings, and Update counts down and adds hearts while the list is open. The
 * methods share hearthTimeLock: while it is true Update does nothing, which is the state at full
 * hearts.
 */
#include "game/screens/ui_achievement_list.h"

#include <cstdio>

#include "game/challenge/achievement_manager.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/extra_health_popup.h"
#include "game/screens/ui_achievement_level.h"

namespace {
constexpr int kHeartCap = 3;

// Refill times are stored in whole seconds, so the milliseconds are cut off: 12:00:05.900 becomes
// 12:00:05.
engine::Seconds Whole(std::chrono::sys_time<std::chrono::milliseconds> at) { return std::chrono::floor<std::chrono::seconds>(at); }
}  // namespace

engine::Seconds UIAchievementList::HearthGainTime() const { return DataManager::GetDate(gainTimeKey); }
void UIAchievementList::SetHearthGainTime(engine::Seconds value) const { DataManager::SetDate(gainTimeKey, value); }

// The fraction is dropped, so 59.9 counts as 59 minutes. The result must be at least 1, because
// UpdateHearthCount divides by it.
std::chrono::minutes UIAchievementList::GainPeriod() const {
  return std::chrono::minutes(static_cast<long long>(hearthGainMinute));
}

std::string UIAchievementList::ClockText(std::chrono::milliseconds remaining) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
  // Hours are left out: 3599 s gives "59 : 59", while exactly 3600 s comes to zero minutes and
  // seconds and so gives an empty text.
  const long long minutes = (total / 60) % 60;
  const long long seconds = total % 60;
  if (minutes <= 0 && seconds <= 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%02lld : %02lld", minutes, seconds);
  return text;
}

void UIAchievementList::Start() {
  if (DataManager::AchievementHearth() > kHeartCap) DataManager::SetAchievementHearth(kHeartCap);
  if (AchievementManager::Instance) {
    for (const AchievementLevel* level : AchievementManager::Instance->AchievementLevels) {
      auto* card = engine::Instantiate<UIAchievementLevel>(AchievementLevelTemplate, AchievementLevelsParent.get());
      if (!card || !level) continue;
      card->Initialize(level);
      cards.emplace_back(card);
    }
  }
  if (hearthTimeTxt) hearthTimeTxt->SetText(kFull);
  ShowAddButton(DataManager::AchievementHearth() < maxHearthCount);
  UpdateHearthTxt();
  // Hearts also change outside this class, as when a card spends one; the subscription keeps the
  // shown count in step.
  hearts_ = DataManager::OnAchiementHeartUpdate().Subscribe([this] { UpdateHearthTxt(); });
  CheckHearthTime();
  if (ExtraHealthPopup) ExtraHealthPopup->gameObject()->SetActive(false);
  // Set last, so an OnEnable that comes before Start has finished does not run the catch-up on a
  // list that is not set up.
  initialized_ = true;
}

void UIAchievementList::OnEnable() {
  if (initialized_) CheckHearthTime();
}

void UIAchievementList::UpdateHearthTxt() {
  const int hearts = DataManager::AchievementHearth();
  if (hearthTxt) hearthTxt->SetText(std::to_string(hearts));
  // At full the stored refill time goes back to the minimum date. UpdateTimeOnLevelClick then
  // finds it in the past at the next spend and starts a fresh period.
  if (hearts == maxHearthCount) {
    SetHearthGainTime(DataManager::MinDate());
    if (hearthTimeTxt) hearthTimeTxt->SetText(kFull);
    ShowAddButton(false);
  }
}

void UIAchievementList::CheckHearthTime() {
  // A refill time still ahead means nothing is due, so the clock is just released to run.
  if (HearthGainTime() < DataManager::Now()) {
    UpdateHearthCount();
  } else {
    hearthTimeLock = false;
  }
}

void UIAchievementList::UpdateHearthCount() {
  const int hearts = DataManager::AchievementHearth();
  if (hearts >= maxHearthCount) return;
  const auto now = DataManager::Now();
  const auto span = std::chrono::duration_cast<std::chrono::minutes>(now - HearthGainTime());
  // Whole periods only: 145 minutes at 60 a heart give 2.
  const long long gained = span.count() / GainPeriod().count();
  const long long minutesComponent = span.count() % 60;
  DataManager::Batch catchUp;
  const long long total = hearts + gained;
  // Hearts beyond the maximum are lost: 2 held and 5 gained store 3, and the clock stops.
  if (total > maxHearthCount) {
    DataManager::SetAchievementHearth(maxHearthCount);
    catchUp.Commit();
    if (hearthTimeTxt) hearthTimeTxt->SetText(kFull);
    hearthTimeLock = true;
    return;
  }
  DataManager::SetAchievementHearth(static_cast<int>(total));
  SetHearthGainTime(Whole(now) + std::chrono::minutes(minutesComponent) - gained * GainPeriod());
  catchUp.Commit();
  hearthTimeLock = false;
}

void UIAchievementList::Update() {
  if (hearthTimeLock) return;
  const auto now = DataManager::Now();
  // Taken before any refill below, so in the frame that adds a heart it is negative and ClockText
  // returns nothing. That keeps "FULL" from being overwritten at the last heart.
  const auto remaining = HearthGainTime() - now;
  if (HearthGainTime() < now && DataManager::AchievementHearth() < maxHearthCount) {
    const int hearts = DataManager::AchievementHearth() + 1;
    if (hearts >= maxHearthCount) {
      DataManager::SetAchievementHearth(hearts);
      if (hearthTimeTxt) hearthTimeTxt->SetText(kFull);
      hearthTimeLock = true;
      ShowAddButton(false);
    } else {
      DataManager::Batch refill;
      DataManager::SetAchievementHearth(hearts);
      // The next period counts from now, not from the refill time that has just passed.
      SetHearthGainTime(Whole(now) + GainPeriod());
      refill.Commit();
    }
  }
  const std::string text = ClockText(remaining);
  if (hearthTimeTxt && !text.empty()) hearthTimeTxt->SetText(text);
}

void UIAchievementList::UpdateTimeOnLevelClick() {
  // A spend at 14:00 from full sets 15:00; another at 14:20 leaves 15:00 standing, so playing
  // again does not push the next heart back.
  if (HearthGainTime() < DataManager::Now()) SetHearthGainTime(Whole(DataManager::Now()) + GainPeriod());
  hearthTimeLock = false;
  ShowAddButton(true);
}

void UIAchievementList::OnExtraHelahtTap() {
  // With full hearts there is nothing to offer, so the popup stays closed.
  if (DataManager::AchievementHearth() >= maxHearthCount || !ExtraHealthPopup) return;
  ExtraHealthPopup->gameObject()->SetActive(true);
  ExtraHealthPopup->CheckCurrencyButton();
}

void UIAchievementList::CloseAchievementLevelList() {
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeHomeUI();
}

void UIAchievementList::ShowAddButton(bool shown) {
  if (AddButtonHeart) AddButtonHeart->gameObject()->SetActive(shown);
}
