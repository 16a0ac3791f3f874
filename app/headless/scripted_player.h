#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/frame_driver.h"
#include "engine/core/object.h"
#include "engine/input/scripted_pointer.h"

class Bucket;
class MoneyBase;

namespace headless {

// What one basket of a played level saw.
struct BasketReport {
  std::string item;
  float price = 0;
  // The values of the pieces put in, coupons included, in order.
  std::vector<float> paid;
  // The values of the change pieces it dealt.
  std::vector<float> change;
  bool bought = false;
};

enum class LevelOutcome { Won, Failed, Unfinished };

const char* ToString(LevelOutcome outcome);

struct LevelReport {
  std::string level;
  std::vector<BasketReport> baskets;
  int boughtCount = 0;
  LevelOutcome outcome = LevelOutcome::Unfinished;
  float seconds = 0;
};

// Plays the level that is open the way a person would: it looks at the table through the main
// camera, presses on a piece where it shows on the screen, drags it over a basket, holds still
// and lets go, all through a scripted pointer on the engine's input. It pays the first unbought
// basket with the largest piece that does not overpay (or the smallest that does), uses a
// coupon as soon as one lies free, takes the free offer of a lesson that locks play, and waits
// while money is still coming.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::FrameDriver& driver);

  // Plays until the level is decided or `maxSeconds` of game time have passed.
  LevelReport PlayLevel(float maxSeconds = 300);

  // Drags the piece to the basket through the pointer; the value of what the press picked up
  // when it ended up inside the basket.
  std::optional<float> DropInto(MoneyBase& piece, Bucket& bucket);
  // Presses where the piece shows and reports what the game picked up (or null).
  MoneyBase* PickAt(glm::vec2 screen);

  // Screen pixels of a world point through the main camera.
  static glm::vec2 ScreenOf(glm::vec3 world);
  const std::shared_ptr<engine::ScriptedPointer>& pointer() const { return pointer_; }

 private:
  void RunPointer();
  void Watch(LevelReport& report);
  Bucket* NextBasket() const;
  MoneyBase* ChoosePiece(float rest) const;
  bool Decided() const;
  // A lesson that locks play waits for its free offer (the cash-rain pickup, the free
  // organize): taps it where it shows. False when there is none.
  bool TakeFreeOffer();

  engine::FrameDriver& driver_;
  std::shared_ptr<engine::ScriptedPointer> pointer_;
  // Pieces a press did not pick up, left alone until they move.
  std::set<const MoneyBase*> missed_;
  std::vector<engine::Ref<Bucket>> seen_;
};

}  // namespace headless
