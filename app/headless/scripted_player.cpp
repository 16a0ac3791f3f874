/*
 * Turns a look at the live game into pointer gestures, and the frames those gestures take into a
 * report. PlayLevel clears what was remembered of the level before and hands over to PlayOn, which
 * points `watching_` at the report while PlayUntilDecided chooses a basket, chooses a piece and
 * drops it, over and over. Time moves on only through Step, which drives one frame and then lets
 * Watch copy the baskets. Entries of `seen_` and of the report's baskets share their index, so
 * PlayOn needs the report that was filled along with the current `seen_`.
 */
#include "app/headless/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/camera/camera.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_manager.h"
#include "game/money/calculator.h"
#include "game/money/coupon.h"
#include "game/money/money.h"
#include "game/money/money_manager.h"
#include "game/money/money_spawner.h"
#include "game/money/reward.h"
#include "game/movement/dragger.h"
#include "game/movement/movement_controller.h"
#include "game/screens/flying_pickup.h"
#include "game/screens/organize_moneys_button_controller.h"

namespace headless {

namespace {
// Frames of one drag from the piece to the basket, and of holding still over the basket so the
// release adds no flick.
constexpr int kDragFrames = 8;
constexpr int kHoldFrames = 12;
// Frames to wait for a dropped piece to land.
constexpr int kLandFrames = 90;
constexpr float kRestingSpeed = 0.05f;
constexpr float kRestingSpin = 0.5f;
// Pieces above this lie on something else than the table (another piece, a basket's rim).
constexpr float kTableHeight = 0.6f;
constexpr float kSettleSeconds = 1.5f;

bool AtRest(const MoneyBase& piece) {
  if (!piece.rb) return true;
  return glm::length(piece.rb->velocity()) < kRestingSpeed && glm::length(piece.rb->angularVelocity()) < kRestingSpin;
}

bool OnScreen(glm::vec2 point) {
  return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(engine::Screen::width()) &&
         point.y < static_cast<float>(engine::Screen::height());
}

// A piece the player can see lying free on the table or, when `raised`, anywhere outside a basket.
bool Free(const MoneyBase& piece, bool raised) {
  const engine::GameObject* object = piece.gameObject();
  // `raised` lifts only the height limit: a resting piece at height 0.8 is refused without it and
  // accepted with it, while one in a basket, done, hidden or off the screen is refused either way.
  return object->activeInHierarchy() && object->layer() == MoneyBase::kPickableLayer && !piece.isDone && !piece.isInside &&
         !piece.myBucket && (raised || piece.transform()->position().y < kTableHeight) && AtRest(piece) &&
         OnScreen(ScriptedPlayer::ScreenOf(piece.transform()->position()));
}

GamePlayManager* GamePlay() { return GamePlayManager::Instance.get(); }
}  // namespace

const char* ToString(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won:
      return "won";
    case LevelOutcome::Lost:
      return "lost";
    case LevelOutcome::Stalled:
      // Leaves the switch for the shared return below, so a value outside the enum also gets a
      // text.
      break;
  }
  return "stalled";
}

// Paid 20 for an asked 17.5 owes 2.5; paid 5 so far for the same basket would be negative and is
// cut to 0.
float BasketReport::ChangeOwed() const { return std::max(0.0f, Calculator::CalculateDifference(paid, asked)); }

bool BasketReport::ChangeWrong() const {
  // Before the pile is thrown, `change` may hold only part of it, so an unfinished basket is not
  // judged.
  if (!bought || !changeDealt || noChangeRule) return false;
  const double dealt = std::accumulate(change.begin(), change.end(), 0.0);
  // Half a cent of tolerance absorbs float rounding: 2.25 dealt for 2.5 owed is wrong, 2.4999 is
  // not.
  return std::fabs(dealt - static_cast<double>(ChangeOwed())) > 0.005;
}

ScriptedPlayer::ScriptedPlayer(engine::FrameDriver& driver)
    : driver_(driver), pointer_(std::make_shared<engine::ScriptedPointer>()) {
  engine::Input::SetSource(pointer_);
}

// Without a main camera the answer is (-1, -1), which OnScreen refuses, so no piece counts as free
// then.
glm::vec2 ScriptedPlayer::ScreenOf(glm::vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(-1.0f);
}

void ScriptedPlayer::Step() {
  // The frame comes first, so that Watch reads the state this frame produced.
  driver_.Step();
  Watch();
}

void ScriptedPlayer::RunPointer() {
  while (!pointer_->finished()) Step();
}

// A missing play manager counts as decided too, which ends the loops that wait on it. The result
// of the level then stays empty unless its end event was heard.
bool ScriptedPlayer::Decided() const { return !GamePlay() || GamePlay()->gameState == GameState::end; }

// The pointer is still down on return, whether or not something was picked; the caller has to
// queue the release, as DropInto does on both of its paths.
MoneyBase* ScriptedPlayer::PickAt(glm::vec2 screen) {
  pointer_->Press(screen);
  RunPointer();
  const MovementController* drag = MovementController::Instance.get();
  return drag && drag->isHolding ? drag->moneyBase.get() : nullptr;
}

std::optional<float> ScriptedPlayer::DropInto(MoneyBase& piece, Bucket& bucket) {
  const glm::vec2 from = ScreenOf(piece.transform()->position());
  MoneyBase* held = PickAt(from);
  // Another piece lay over it: whatever the press picked is played, and this one is left alone
  // until it moves.
  if (held != &piece) missed_.insert(&piece);
  if (!held) {
    pointer_->Release();
    RunPointer();
    return std::nullopt;
  }
  // The drag aims at the basket's position raised to the height used for the drag, as the same
  // spot at table height can show at another pixel. Without a Dragger the height is 1.
  const float height = Dragger::Instance ? Dragger::Instance->dragYOffset : 1.0f;
  glm::vec3 over = bucket.transform()->position();
  over.y = height;
  const glm::vec2 to = ScreenOf(over);
  // The press already stands at `from`, so the steps start at 1: from x 100 to x 500 the first
  // move goes to 150 and the eighth lands exactly on 500.
  for (int i = 1; i <= kDragFrames; ++i) pointer_->MoveTo(from + (to - from) * (static_cast<float>(i) / kDragFrames));
  pointer_->Hold(kHoldFrames).Release();
  RunPointer();
  // Up to 90 frames follow in which the piece or the basket can go away, so both are held by Ref
  // and tested before use, and the value is read beforehand.
  engine::Ref<MoneyBase> dropped = held;
  const float value = held->baseValue;
  engine::Ref<Bucket> target = &bucket;
  for (int i = 0; i < kLandFrames && dropped && !dropped->isInside && !dropped->isDone && !Decided(); ++i) Step();
  // Landing is not enough: a piece that fell into a neighbouring basket gives no value. The value
  // is that of the piece held, which need not be the one aimed at.
  const bool inside = dropped && target && (dropped->isInside || dropped->isDone) && dropped->myBucket == target;
  return inside ? std::optional<float>(value) : std::nullopt;
}

Bucket* ScriptedPlayer::NextBasket() const {
  if (!BucketManager::Instance) return nullptr;
  for (const auto& bucket : BucketManager::Instance->BucketList) {
    if (!bucket || !bucket->gameObject()->activeInHierarchy() || bucket->isPurchased) continue;
    // A basket that asks 12 and holds 12 may not be marked purchased yet; its rest is 0, so it is
    // passed over and gets no further money.
    if (Calculator::CalculateDifference(bucket->itemCost, bucket->payedValue) > 0) return bucket.get();
  }
  return nullptr;
}

MoneyBase* ScriptedPlayer::ChoosePiece(float rest, bool raised) const {
  MoneyManager* table = MoneyManager::Instance.get();
  if (!table) return nullptr;
  // The loops below dereference the list entries without a null test, so pruning has to come
  // first.
  table->PruneLists();
  // Where every piece put in costs a move, one piece that covers the rest is worth its change.
  const bool movesCount = AchievementManager::Playing(GameMode::move) != nullptr;
  // A coupon only ever lowers a price.
  for (const auto& reward : table->endRewards) {
    auto* coupon = reward->GetComponent<Coupon>();
    if (coupon && !movesCount && Free(*coupon, raised) && !missed_.count(coupon)) return coupon;
  }
  MoneyBase* under = nullptr;
  MoneyBase* over = nullptr;
  // Keeps the largest piece up to the rest and the smallest above it. With a rest of 7 and pieces
  // 1, 5, 10 and 20 these are 5 and 10. A piece worth exactly the rest goes to `under`, and of
  // equal pieces the first listed stays.
  auto consider = [&](MoneyBase* piece) {
    if (!Free(*piece, raised) || missed_.count(piece)) return;
    const float value = piece->baseValue;
    if (value <= rest) {
      if (!under || value > under->baseValue) under = piece;
    } else if (!over || value < over->baseValue) {
      over = piece;
    }
  };
  for (const auto& money : table->endMoneys) consider(money.get());
  for (const auto& reward : table->endRewards) {
    if (auto* money = reward->GetComponent<Money>()) consider(money);
  }
  // In the example of 7, a challenge that counts moves gets the 10 and any other level the 5. Null
  // means that nothing can be taken now.
  if (movesCount) return over ? over : under;
  return under ? under : over;
}

MoneyBase* ScriptedPlayer::ChoosePiece(float rest) const {
  // As a person would, a piece left lying on a basket's rim or on another piece is taken once
  // none lies free on the table.
  MoneyBase* piece = ChoosePiece(rest, false);
  return piece ? piece : ChoosePiece(rest, true);
}

namespace {
std::vector<std::string> Describe(const Bucket& bucket) {
  std::vector<std::string> pieces;
  for (const auto& piece : bucket.moneyInsideItem) {
    if (!piece) continue;
    // Coupons lie in the same list as money, and the cast tells them apart: the value of a coupon
    // is a percentage or an amount, not money paid in.
    if (const auto* coupon = dynamic_cast<const Coupon*>(piece.get())) {
      pieces.push_back("coupon " + (coupon->isPercentage ? Calculator::MoneyTextForUI(coupon->baseValue) + "%"
                                                         : "$" + Calculator::MoneyTextForUI(coupon->baseValue)));
    } else {
      pieces.push_back(Calculator::MoneyTextForUI(piece->baseValue));
    }
  }
  return pieces;
}
}  // namespace

std::vector<std::string> ScriptedPlayer::DescribeTable() const {
  std::vector<std::string> lines;
  if (GamePlay()) {
    const GameState state = GamePlay()->gameState;
    // The states are the ones the play loop goes by: `idle` lets pieces be played, `start` is
    // where a free offer is looked for, and what remains reads as decided.
    lines.push_back(std::string("play is ") + (state == GameState::idle ? "open" : state == GameState::start ? "locked" : "decided"));
  }
  MoneyManager* table = MoneyManager::Instance.get();
  if (!table) return lines;
  if (MoneySpawner::Instance && MoneySpawner::Instance->isSpawning) lines.emplace_back("the pipe is still spawning");
  if (table->IsDealingChange()) lines.emplace_back("a basket is still dealing its change");
  table->PruneLists();
  auto describe = [&](const MoneyBase& piece) {
    const glm::vec3 at = piece.transform()->position();
    const glm::vec3 speed = piece.rb ? piece.rb->velocity() : glm::vec3(0.0f);
    // What a press where the piece shows would pick.
    std::string pressed = "nothing";
    if (const engine::Camera* camera = engine::Camera::main()) {
      // The mask has every bit set but that of the ignored layer, so the ray passes through
      // objects there. Another object's name in the line means that it was hit instead of the
      // piece.
      const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(ScreenOf(at), 0.0f)),
                                                engine::Physics::kInfinity, ~(1 << MoneyBase::kIgnoreRaycastLayer));
      if (hit) pressed = hit->gameObject == piece.gameObject() ? "the piece" : hit->gameObject->name();
    }
    char text[300];
    // A long object name cuts the line off at 299 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%s at (%.2f, %.2f, %.2f), moving %.2f/s, layer %d, a press there finds %s%s%s",
                  piece.gameObject()->name().c_str(), at.x, at.y, at.z, glm::length(speed), piece.gameObject()->layer(),
                  pressed.c_str(), piece.gameObject()->activeInHierarchy() ? "" : ", inactive",
                  OnScreen(ScreenOf(at)) ? "" : ", off the screen");
    lines.emplace_back(text);
  };
  for (const auto& money : table->endMoneys) describe(*money);
  for (const auto& reward : table->endRewards) {
    if (const MoneyBase* piece = reward->GetComponent<MoneyBase>()) describe(*piece);
  }
  return lines;
}

void ScriptedPlayer::Watch() {
  // Outside PlayOn there is no report to fill, so frames stepped by a direct DropInto or PickAt
  // leave no trace.
  if (!watching_ || !BucketManager::Instance) return;
  LevelReport& report = *watching_;
  const bool noChangeRule = AchievementManager::Playing(GameMode::noChange) != nullptr;
  for (const auto& bucket : BucketManager::Instance->BucketList) {
    if (!bucket) continue;
    auto seen = std::find(seen_.begin(), seen_.end(), bucket);
    // Baskets may turn up in mid-level. Each gets its entry on the frame it is first seen, pushed
    // to both lists together so that the indexes keep matching.
    if (seen == seen_.end()) {
      seen_.push_back(bucket);
      BasketReport fresh;
      fresh.item = bucket->myItem ? bucket->myItem->itemName : "";
      fresh.price = bucket->myItem ? bucket->myItem->itemValue : bucket->itemCost;
      fresh.noChangeRule = noChangeRule;
      report.baskets.push_back(fresh);
      seen = seen_.end() - 1;
    }
    BasketReport& basket = report.baskets[static_cast<std::size_t>(seen - seen_.begin())];
    // What the basket asks and holds, until it is bought; then what it was bought for.
    if (!basket.bought) {
      basket.asked = bucket->itemCost;
      basket.paid = bucket->payedValue;
      basket.pieces = Describe(*bucket);
      // Set last, so the frame that first shows the purchase still copies the final price, payment
      // and pieces; later frames leave them alone.
      basket.bought = bucket->isPurchased;
    }
    // The pile grows one piece at a time and stays whole until it is thrown.
    if (!bucket->spawnedChangeMoneys.empty()) {
      // Copied afresh each frame, so a piece that lies in the pile for five frames is listed once.
      // When the pile empties, the last copy stays.
      basket.change.clear();
      for (const auto& piece : bucket->spawnedChangeMoneys) {
        if (const MoneyBase* money = piece ? piece->GetComponent<MoneyBase>() : nullptr) basket.change.push_back(money->baseValue);
      }
    } else if (basket.bought && bucket->returnChangeLock && bucket->payedValue == bucket->itemCost) {
      basket.changeDealt = true;
    }
  }
  report.boughtCount = BucketManager::Instance->PurchasedBucketCount;
}

bool ScriptedPlayer::TakeFreeOffer() {
  if (!GamePlay() || GamePlay()->gameState != GameState::start) return false;
  const engine::Component* offer = nullptr;
  for (const FlyingPickup* pickup : engine::FindObjectsOfType<FlyingPickup>()) {
    if (pickup->isTutorial) offer = pickup;
  }
  // The organizer's offer counts only when no tutorial pickup was found.
  const auto* organizer = engine::FindObjectOfType<OrganizeMoneysButtonController>();
  if (!offer && organizer && organizer->organizeFree && organizer->organizeFree->gameObject()->activeInHierarchy()) {
    offer = organizer->organizeFree.get();
  }
  if (!offer) return false;
  // Brings the layout up to date before the rectangle is read, so that the tap goes to where the
  // offer shows in this frame.
  engine::Canvas::ForceUpdateCanvases();
  pointer_->Tap(static_cast<const engine::RectTransform*>(offer->transform())->screenRect().center());
  RunPointer();
  // What the offer sets going (the tidy's flights, the cash rain) settles before play goes on.
  const float until = engine::Time::time() + kSettleSeconds;
  while (engine::Time::time() < until) Step();
  return true;
}

std::optional<bool> ScriptedPlayer::PlayUntilDecided(float maxSeconds) {
  std::optional<bool> won;
  const float start = engine::Time::time();
  auto timeLeft = [&] { return engine::Time::time() - start < maxSeconds; };
  while (timeLeft() && !(GamePlay() && GamePlay()->gameState == GameState::idle)) Step();
  engine::Subscription ended;
  // The handler writes to a local variable, so the subscription is local as well and ends with
  // this call. The wait above spends from the same time limit: 10 s of it leave 290 of 300.
  if (GamePlay()) ended = GamePlay()->OnLevelEnd.Subscribe([&won](bool win) { won = win; });

  while (timeLeft() && !Decided()) {
    if (TakeFreeOffer()) continue;
    const MoneySpawner* spawner = MoneySpawner::Instance.get();
    // While the pipe spawns no basket is chosen, so no piece is either, and the loop just steps a
    // frame.
    Bucket* bucket = spawner && spawner->isSpawning ? nullptr : NextBasket();
    MoneyBase* piece = bucket ? ChoosePiece(Calculator::CalculateDifference(bucket->itemCost, bucket->payedValue)) : nullptr;
    if (!piece) {
      Step();
      // What lay still may have been knocked into a place where a press finds it.
      if (!missed_.empty() && engine::Time::frameCount() % 60 == 0) missed_.clear();
      continue;
    }
    // The result is not needed: the next round reads afresh what the basket still asks, whether
    // the piece landed or not.
    DropInto(*piece, *bucket);
  }
  // The level's last change and its end settle within a few frames.
  for (int i = 0; i < 10; ++i) Step();
  // The subscription was still live during the ten frames above, so an end raised there counts
  // too.
  return won;
}

LevelReport ScriptedPlayer::PlayLevel(float maxSeconds) {
  LevelReport report;
  // Has to go together with the fresh report: an old entry in `seen_` would shift the indexes past
  // the report's empty basket list.
  seen_.clear();
  missed_.clear();
  if (const LevelManager* levels = LevelManager::Instance.get(); levels && levels->ActiveLevel()) {
    report.level = levels->ActiveLevel()->id();
    // The first match names the level, so a challenge played on a bonus level is reported as a
    // challenge.
    report.kind = AchievementManager::Running()            ? "challenge"
                  : levels->isGiftBoxLevel                 ? "gift-box level"
                  : levels->ActiveLevel()->isBonusLevel    ? "bonus level"
                                                           : "level";
  }
  PlayOn(report, maxSeconds);
  return report;
}

void ScriptedPlayer::PlayOn(LevelReport& report, float maxSeconds) {
  watching_ = &report;
  const float start = engine::Time::time();
  const std::optional<bool> won = PlayUntilDecided(maxSeconds);
  // Reset before returning, as the report belongs to the caller and a later frame must not write
  // into it.
  watching_ = nullptr;
  // Added, not assigned: 80 s before a second chance and 30 s after it make 110, while the outcome
  // is replaced by the later one.
  report.seconds += engine::Time::time() - start;
  report.outcome = !won ? LevelOutcome::Stalled : (*won ? LevelOutcome::Won : LevelOutcome::Lost);
  if (report.outcome == LevelOutcome::Stalled) report.leftOnTable = DescribeTable();
  if (const AchievementManager* challenge = AchievementManager::Running()) report.stars = challenge->GetStarCount();
}

}  // namespace headless
