/*
 * Drives the counter from events: the challenge manager's updates set the time and the finish
 * text, and SetStars animates a star when its count is reached. Start puts everything in its
 * opening state and, unless the tutorial step is already complete, shows a hint that the first
 * touch completes and hides.
 */
#include "game/screens/game_play_achievement_no_change.h"

#include <cstdio>

#include "engine/tween/tweens.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/level_hooks.h"
#include "game/tools/touch_manager.h"
#include "game/tutorial/tutorial_type.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

std::string GamePlayAchievementNoChange::CountdownText(std::chrono::system_clock::duration left) {
  // Fractions are cut off: 95.8 s gives a total of 95, which splits into 1 and 35 and reads
  // "01:35".
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>((total / 60) % 60), static_cast<long long>(total % 60));
  return text;
}

void GamePlayAchievementNoChange::Start() {
  for (const auto& star : stars) {
    if (star) star->SetFillAmount(0);
  }
  Show(finishText, false);
  AchievementManager* challenges = AchievementManager::Instance.get();
  if (countdownText && challenges) {
    // Stands until the first counter update; a game time of 30 reads "00:30".
    countdownText->SetText("00:" + std::to_string(static_cast<int>(challenges->AchievementGameTime)));
  }
  if (challenges) {
    counter_ = challenges->OnCounterUpdate.Subscribe([this](std::chrono::system_clock::duration left) { SetCountdownText(left); });
  }
  if (LevelHooks::Current().tutorial.isCompleted(TutorialType::Achievent30Seconds)) {
    Show(tutorialText, false);
    return;
  }
  Show(tutorialText, true);
  if (FeskTools::TouchManager* touches = FeskTools::TouchManager::Instance.get()) {
    touch_ = touches->onTouchBegan.Subscribe([this](const FeskTools::TouchInput&) {
      LevelHooks::Current().tutorial.complete(TutorialType::Achievent30Seconds);
      Show(tutorialText, false);
      // Done last, because this drops the subscription whose callback is still running.
      touch_.Reset();
    });
  }
}

void GamePlayAchievementNoChange::SetCountdownText(std::chrono::system_clock::duration left) {
  if (countdownText) countdownText->SetText(CountdownText(left));
  // The remainder is 0 at 60 s and at 0.4 s, so both show the finish text. A time below zero has a
  // remainder of 0 or less, which the comparison also covers.
  if (std::chrono::duration_cast<std::chrono::seconds>(left).count() % 60 <= 0) Show(finishText, true);
}

void GamePlayAchievementNoChange::SetStars(int n) {
  const AchievementLevel* level = AchievementManager::Instance ? AchievementManager::Instance->ActiveAchievementLevel : nullptr;
  if (!level) return;
  const int counts[] = {level->starRange.minFor1x, level->starRange.minFor2x, level->starRange.minFor3x};
  for (std::size_t star = 0; star < 3 && star < stars.size(); ++star) {
    // Equality starts the tween only on the call that hits the count: with counts 3, 5 and 8, n =
    // 5 fills the second star alone. The caller therefore has to report the baskets one by one.
    if (n == counts[star] && stars[star]) engine::Tweens::Fill(stars[star].get(), 1.0f, kStarFillSeconds);
  }
}
