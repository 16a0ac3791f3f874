#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/challenge/achievement_level.h"

// Remembers the challenge level being played across the scene load, counts its moves, runs
// its wall-clock timer, decides its end and scores it. App-wide: the first one persists, a
// later one removes itself.
class AchievementManager : public engine::Behaviour {
 public:
  static inline engine::Ref<AchievementManager> Instance;

  // Every challenge level, in list order.
  std::vector<const AchievementLevel*> AchievementLevels;
  // The challenge being played.
  const AchievementLevel* ActiveAchievementLevel = nullptr;
  bool isAchievementLevel = false;
  // Moves left in the move mode.
  int moveCount = 0;
  // Baskets bought in the level, for the no-change mode's stars; the basket row installs its
  // count. With no basket row nothing has been bought.
  std::function<int()> purchasedBucketCount;
  // The timer's length, in wall-clock seconds.
  float AchievementGameTime = 30;
  // When the timer runs out (UTC).
  std::chrono::system_clock::time_point gameTime;
  // The time left, every frame while the timer runs.
  engine::Event<std::chrono::system_clock::duration> OnCounterUpdate;
  bool isCounting = false;
  // Game time between the timer's end and the level's completion.
  static constexpr float kTimerEndDelaySeconds = 1;

  // The manager while a challenge is being played, else null.
  static AchievementManager* Running();
  // The challenge level being played, when it is played in `mode`; else null.
  static const AchievementLevel* Playing(GameMode mode);

  // Starts the challenge: the game scene is loaded and plays it.
  void ActivateAchievementLevel(const AchievementLevel* level);
  // The game scene opened the challenge for play: its moves, timer and end start afresh (a
  // restarted challenge is played again from the start).
  void StartSession();
  // The start money is on the table: the timer starts (only while a challenge is played).
  void StartCountDown();
  // A piece went into or out of a basket in the move mode; the last move ends the challenge.
  void UpdateMoveCount();
  // 0 to 3 stars from the moves left (move mode) or the baskets bought (no-change mode).
  int GetStarCount() const;
  // After each basket's change: ends the challenge at three stars' worth of baskets, or when no
  // basket is left to buy and no replacement is left to come.
  void CheckEndAchievementGame();
  // Ends the challenge: the level is completed and the timer stops. A challenge ends once.
  void CompleteChallenge();
  bool challengeEnded() const { return ended_; }
  // The challenge is over: the flag clears and the level's best rises to `starCount`.
  void UpdateActiveAchiementLevel(int starCount);
  // Hides the home screen's challenge mark, then shows it when a challenge level is unlocked
  // and not played yet.
  void CheckUnPlayedAchievementLevel();
  bool HasUnplayedAchievementLevel() const;

  void Awake() override;
  void Update() override;

 private:
  engine::Coroutine CompleteAfterTimer();

  bool ended_ = false;
};
