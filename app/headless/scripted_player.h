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

// What one basket of a played level did, read from the game's own values.
struct BasketReport {
  std::string item;
  // The item's catalogue price, and the price the basket asked when it was bought (after
  // coupons and discounts; a percentage coupon folds what was paid before it into this price).
  float price = 0;
  float asked = 0;
  // What the basket counted as paid when it was bought (or by now, when it was not).
  float paid = 0;
  // What lay in it, in the order it came in: money by value, coupons as coupons.
  std::vector<std::string> pieces;
  // The change pieces it dealt, once the whole pile was stacked.
  std::vector<float> change;
  bool bought = false;
  // The pile has been thrown onto the table (for a payment without change: it was returned).
  bool changeDealt = false;
  // A no-change challenge deals no change by its rule.
  bool noChangeRule = false;

  // The change the game owes for what was paid: paid minus the asked price, never negative.
  float ChangeOwed() const;
  // Bought and dealt, and the dealt pieces add up to something else than the change owed.
  bool ChangeWrong() const;
};

enum class LevelOutcome { Won, Lost, Stalled };

const char* ToString(LevelOutcome outcome);

struct LevelReport {
  std::string level;
  // "level", "bonus level", "gift-box level" or "challenge".
  std::string kind;
  std::vector<BasketReport> baskets;
  int boughtCount = 0;
  LevelOutcome outcome = LevelOutcome::Stalled;
  float seconds = 0;
  // The lost level was played on with the rewarded second chance.
  bool secondChance = false;
  // A challenge's stars at its end.
  int stars = 0;
  // A stalled level: what the table listed as lying free on it, and where.
  std::vector<std::string> leftOnTable;
};

// Plays the level that is open the way a person would: it looks at the table through the main
// camera, presses on a piece where it shows on the screen, drags it over a basket, holds still
// and lets go, all through a scripted pointer on the engine's input. It pays the first unbought
// basket with the largest piece that does not overpay (or the smallest that does; in a
// challenge that counts moves, the other way round and without coupons), uses a coupon as soon
// as one lies free, takes the free offer of a lesson that locks play, and waits while money is
// still coming. Every frame it steps, it reads what the baskets did.
class ScriptedPlayer {
 public:
  // Makes the engine's input read its scripted pointer from the next frame; `driver` must
  // outlive it.
  explicit ScriptedPlayer(engine::FrameDriver& driver);

  // Plays until the level is decided or `maxSeconds` of game time have passed (stalled).
  LevelReport PlayLevel(float maxSeconds = 300);
  // Plays on in the same level after its second chance reopened it, into the same report.
  void PlayOn(LevelReport& report, float maxSeconds = 300);

  // Drags the piece to the basket through the pointer; the value of what the press picked up
  // when it ended up inside the basket.
  std::optional<float> DropInto(MoneyBase& piece, Bucket& bucket);
  // Presses where the piece shows and reports what the game picked up (or null).
  MoneyBase* PickAt(glm::vec2 screen);

  // Screen pixels of a world point through the main camera.
  static glm::vec2 ScreenOf(glm::vec3 world);
  const std::shared_ptr<engine::ScriptedPointer>& pointer() const { return pointer_; }

 private:
  void Step();
  void RunPointer();
  void Watch();
  std::vector<std::string> DescribeTable() const;
  Bucket* NextBasket() const;
  MoneyBase* ChoosePiece(float rest) const;
  MoneyBase* ChoosePiece(float rest, bool raised) const;
  bool Decided() const;
  // A lesson that locks play waits for its free offer (the cash-rain pickup, the free
  // organize): taps it where it shows. False when there is none.
  bool TakeFreeOffer();
  // Plays until decided or out of time; answers whether the level was won, when decided.
  std::optional<bool> PlayUntilDecided(float maxSeconds);

  engine::FrameDriver& driver_;
  std::shared_ptr<engine::ScriptedPointer> pointer_;
  // Pieces a press did not pick up, left alone until they move.
  std::set<const MoneyBase*> missed_;
  std::vector<engine::Ref<Bucket>> seen_;
  // The report the frames are read into while a level is played.
  LevelReport* watching_ = nullptr;
};

}  // namespace headless
