#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/headless/scripted_player.h"
#include "app/headless/simulated_ads.h"
#include "engine/core/frame_driver.h"

namespace headless {

// Plays a won level's end chain as a person would: it taps the offer of every panel as it
// shows (the ads side watches each ad), taps the piggy bank until it cracks and leaves from
// the gift box. Each step is written down as it happens.
class ChainPlayer {
 public:
  ChainPlayer(engine::FrameDriver& driver, ScriptedPlayer& player, std::shared_ptr<SimulatedAds> ads);

  // Runs until the home scene is loading or `maxSeconds` of game time have passed; true when
  // the chain reached home.
  bool PlayChain(float maxSeconds = 120);
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  bool TapIfShown(const engine::GameObject* button, const std::string& step);
  void TapScreen(glm::vec2 at);
  bool Step();

  engine::FrameDriver& driver_;
  ScriptedPlayer& player_;
  std::shared_ptr<SimulatedAds> ads_;
  std::vector<std::string> steps_;
  std::set<const engine::GameObject*> tapped_;
};

}  // namespace headless
