#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/headless/scripted_player.h"
#include "app/headless/ads_side.h"
#include "engine/core/frame_driver.h"

class EndFailUI;

namespace headless {

// Plays a decided level's end screens as a person would. After a win it taps the offer of
// every panel as it shows (the ads side watches each ad), taps the piggy bank until it cracks
// and leaves from the gift box; after a loss it takes the second chance or retries. Each step
// is written down as it happens.
class ChainPlayer {
 public:
  // Plays with the scripted player's finger on `driver`'s frames; driver and player must
  // outlive it.
  ChainPlayer(engine::FrameDriver& driver, ScriptedPlayer& player, std::shared_ptr<AdsSide> ads);

  // Runs until the home scene is loading or `maxSeconds` of game time have passed; true when
  // the chain reached home.
  bool PlayChain(float maxSeconds = 120);
  // On the lost level's panel: takes the rewarded second chance (the pipe refills the table);
  // true once play is open again.
  bool TakeSecondChance(float maxSeconds = 20);
  // On the lost level's panel: retries; true once the level's scene has loaded anew.
  bool Retry(float maxSeconds = 20);
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  bool TapIfShown(const engine::GameObject* button, const std::string& step);
  void TapScreen(glm::vec2 at);
  bool Step();
  // Steps frames, answering ads, until `done` holds; false when `maxSeconds` passed first.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);
  // Waits for the lost level's panel to show `button`, then taps it.
  bool TapOnFailPanel(engine::Ref<engine::GameObject> EndFailUI::*button, const std::string& step, float maxSeconds);

  engine::FrameDriver& driver_;
  ScriptedPlayer& player_;
  std::shared_ptr<AdsSide> ads_;
  std::vector<std::string> steps_;
  std::set<const engine::GameObject*> tapped_;
};

}  // namespace headless
