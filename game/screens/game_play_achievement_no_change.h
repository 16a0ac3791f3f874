#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The HUD's counter of a no-change challenge: the time left and the three stars, which fill
// as the bought baskets reach the star counts; a hint until the first touch on the table.
class GamePlayAchievementNoChange : public engine::Behaviour {
 public:
  static constexpr float kStarFillSeconds = 1;

  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::GameObject> tutorialText;
  engine::Ref<engine::GameObject> finishText;

  // Shows the time left (the finish text once a minute is full).
  void SetCountdownText(std::chrono::system_clock::duration left);
  // n bought baskets: the star whose count it reaches fills.
  void SetStars(int n);
  // "{mm}:{ss}" of a time left.
  static std::string CountdownText(std::chrono::system_clock::duration left);

  void Start() override;

 private:
  engine::Subscription counter_;
  engine::Subscription touch_;
};
