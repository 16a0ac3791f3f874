#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/headless/scripted_player.h"
#include "app/headless/ads_side.h"
#include "engine/core/frame_driver.h"
#include "engine/core/game_object.h"

namespace headless {

// Plays the home scene as a person would, through the scripted player's finger: the home
// panel's play button, the room's box and back button, a challenge card (with a heart bought
// by an ad when none is left), the lucky wheel and its scratch card, and the challenge end's
// buttons.
class HomePlayer {
 public:
  // As ChainPlayer: driver and player must outlive it.
  HomePlayer(engine::FrameDriver& driver, ScriptedPlayer& player, std::shared_ptr<AdsSide> ads)
      : driver_(driver), player_(player), ads_(std::move(ads)) {}

  // Taps the middle of a shown element; false when it is not shown.
  bool Tap(const engine::GameObject* element);
  // In the room (the first entry opens it by itself): empties the box of the shelf shown, one
  // item a tap, and goes back to the board. Answers the items placed.
  int PlaceItemsAndLeaveRoom();
  // Play on the home panel; true once the game scene opened.
  bool PlayNextLevel();
  // A challenge is unlocked that has never been played (the home screen marks it).
  static bool ChallengeWaits();
  // The play of the first unlocked card never played (else of the first unlocked one); true
  // once its game scene opened.
  bool PlayChallenge();
  // The challenge end: declines the multiplier and continues; true once home.
  bool FinishChallenge();
  // One spin of the wheel and its result handed out (the scratch card rubbed and claimed).
  // Answers what it gave.
  std::string SpinWheel();
  // The ads of the home screen and of a challenge's end since the last call, one line each.
  std::vector<std::string> TakeAds();

 private:
  bool RunUntilScene(const char* scene, float seconds);
  // Buys a heart in the list's popup with an ad; true once it was given.
  bool BuyHeart();

  engine::FrameDriver& driver_;
  ScriptedPlayer& player_;
  std::shared_ptr<AdsSide> ads_;
  std::vector<std::string> adLines_;  // the home screen's ads not taken yet
};

}  // namespace headless
