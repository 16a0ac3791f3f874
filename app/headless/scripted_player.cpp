/*
 * Plays a level through the pointer, choosing its moves from the game's own objects. PlayLevel
 * waits for the idle state, then repeats: record the baskets with Watch, take a free offer if
 * there is one, pick the next unpaid basket and a piece for it, and drag the piece there with
 * DropInto. Pieces that a press fails to pick up go into missed_ and are left alone for a while.
 * seen_ and the report's baskets grow together, so an index in one is valid in the other. Game
 * time passes only while a step runs the frame driver, so each way round the loop has to run
 * frames.
 */
#include "app/headless/scripted_player.h"

#include <algorithm>
#include <map>

#include "engine/camera/camera.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/bucket.h"
#include "game/gameplay/bucket_manager.h"
#include "game/gameplay/calculator.h"
#include "game/gameplay/coupon.h"
#include "game/gameplay/dragger.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/money.h"
#include "game/gameplay/money_manager.h"
#include "game/gameplay/money_spawner.h"
#include "game/gameplay/movement_controller.h"
#include "game/gameplay/reward.h"
#include "game/screens/flying_pickup.h"
#include "game/screens/organize_moneys_button_controller.h"

namespace headless {

namespace {
// Frames of one drag from the piece to the basket, and of holding still over the basket so the
// release adds no flick.
constexpr int kDragFrames = 8;
// After the drag the pointer stays still this long, so the piece is let go without the speed of
// the drag.
constexpr int kHoldFrames = 12;
// Frames to wait for a dropped piece to land.
constexpr int kLandFrames = 90;
// Below both limits a piece counts as lying still; a moving one could be gone from the spot by the
// time the press arrives.
constexpr float kRestingSpeed = 0.05f;
constexpr float kRestingSpin = 0.5f;
// Pieces above this lie on something else than the table, or are still in the air.
constexpr float kTableHeight = 0.6f;
constexpr float kSettleSeconds = 1.5f;

bool AtRest(const MoneyBase& piece) {
  // A piece without a rigid body has no speed to measure and counts as at rest.
  if (!piece.rb) return true;
  return glm::length(piece.rb->velocity()) < kRestingSpeed && glm::length(piece.rb->angularVelocity()) < kRestingSpin;
}

bool OnScreen(glm::vec2 point) {
  return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(engine::Screen::width()) &&
         point.y < static_cast<float>(engine::Screen::height());
}

// A piece the player can see lying free on the table.
bool Free(const MoneyBase& piece) {
  const engine::GameObject* object = piece.gameObject();
  return object->activeInHierarchy() && object->layer() == MoneyBase::kPickableLayer && !piece.isDone && !piece.isInside &&
         !piece.myBucket && piece.transform()->position().y < kTableHeight && AtRest(piece) &&
         OnScreen(ScriptedPlayer::ScreenOf(piece.transform()->position()));
}

GamePlayManager* GamePlay() { return GamePlayManager::Instance.get(); }
}  // namespace

const char* ToString(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won:
      return "won";
    case LevelOutcome::Failed:
      return "failed";
    case LevelOutcome::Unfinished:
      break;
  }
  return "unfinished";
}

ScriptedPlayer::ScriptedPlayer(engine::FrameDriver& driver)
    : driver_(driver), pointer_(std::make_shared<engine::ScriptedPointer>()) {
  engine::Input::SetSource(pointer_);
}

glm::vec2 ScriptedPlayer::ScreenOf(glm::vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  // Without a camera the answer is (-1, -1), which OnScreen rejects, so no piece counts as free.
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(-1.0f);
}

void ScriptedPlayer::RunPointer() {
  while (!pointer_->finished()) driver_.Step();
}

// A missing game manager counts as decided too, so the loops that wait on the level stop when it
// goes away.
bool ScriptedPlayer::Decided() const { return !GamePlay() || GamePlay()->gameState == GameState::end; }

// Presses and leaves the pointer down, so the caller must release it. The answer is what the game
// says it holds, which may be another piece than the one aimed at, or null.
MoneyBase* ScriptedPlayer::PickAt(glm::vec2 screen) {
  pointer_->Press(screen);
  RunPointer();
  const MovementController* drag = MovementController::Instance.get();
  return drag && drag->isHolding ? drag->moneyBase.get() : nullptr;
}

// Drags one piece to a basket and answers its value, or nothing if it was not picked up or did not
// end up in that basket.
std::optional<float> ScriptedPlayer::DropInto(MoneyBase& piece, Bucket& bucket) {
  const glm::vec2 from = ScreenOf(piece.transform()->position());
  MoneyBase* held = PickAt(from);
  if (!held) {
    pointer_->Release();
    RunPointer();
    // Remembered so that ChoosePiece does not offer the same piece again at once.
    missed_.insert(&piece);
    return std::nullopt;
  }
  const float height = Dragger::Instance ? Dragger::Instance->dragYOffset : 1.0f;
  // The held piece travels at the drag height, so the goal is the point above the basket at that
  // height. Projecting the basket's own position would aim at a different spot on the screen.
  glm::vec3 over = bucket.transform()->position();
  over.y = height;
  const glm::vec2 to = ScreenOf(over);
  // The eight moves go 1/8, 2/8 and so on of the way; the last lands exactly on the goal.
  for (int i = 1; i <= kDragFrames; ++i) pointer_->MoveTo(from + (to - from) * (static_cast<float>(i) / kDragFrames));
  pointer_->Hold(kHoldFrames).Release();
  RunPointer();
  engine::Ref<MoneyBase> dropped = held;
  // The value is taken now, because the piece may be gone once the frames below have run.
  const float value = held->baseValue;
  engine::Ref<Bucket> target = &bucket;
  for (int i = 0; i < kLandFrames && dropped && !dropped->isInside && !dropped->isDone && !Decided(); ++i) driver_.Step();
  // Being inside a basket is not enough; it must be this one, or the payment would be booked to
  // the wrong basket.
  const bool inside = dropped && target && (dropped->isInside || dropped->isDone) && dropped->myBucket == target;
  return inside ? std::optional<float>(value) : std::nullopt;
}

Bucket* ScriptedPlayer::NextBasket() const {
  if (!BucketManager::Instance) return nullptr;
  for (const auto& bucket : BucketManager::Instance->BucketList) {
    if (!bucket || !bucket->gameObject()->activeInHierarchy() || bucket->isPurchased) continue;
    // A basket that is fully paid but not yet marked as purchased is passed over, so it gets no
    // surplus pieces.
    if (Calculator::CalculateDifference(bucket->itemCost, bucket->payedValue) > 0) return bucket.get();
  }
  return nullptr;
}

MoneyBase* ScriptedPlayer::ChoosePiece(float rest) const {
  MoneyManager* table = MoneyManager::Instance.get();
  if (!table) return nullptr;
  // Pruned first, because the loops below use the entries without a null check.
  table->PruneLists();
  // A coupon only ever lowers a price.
  for (const auto& reward : table->endRewards) {
    auto* coupon = reward->GetComponent<Coupon>();
    if (coupon && Free(*coupon) && !missed_.count(coupon)) return coupon;
  }
  MoneyBase* under = nullptr;
  MoneyBase* over = nullptr;
  // Keeps the largest piece that fits the rest and the smallest that exceeds it. With 7 to pay and
  // pieces of 1, 5, 10 and 20 it takes 5, then 1 for the remaining 2; the last 1 is then paid with
  // the 10, and the basket gives change.
  auto consider = [&](MoneyBase* piece) {
    if (!Free(*piece) || missed_.count(piece)) return;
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
  // Overpaying is the last resort, when no free piece fits; null means that nothing can be picked
  // up now.
  return under ? under : over;
}

void ScriptedPlayer::Watch(LevelReport& report) {
  if (!BucketManager::Instance) return;
  for (const auto& bucket : BucketManager::Instance->BucketList) {
    if (!bucket) continue;
    // A basket seen for the first time is added to both lists in the same step, which keeps their
    // indexes equal.
    auto seen = std::find(seen_.begin(), seen_.end(), bucket);
    if (seen == seen_.end()) {
      seen_.push_back(bucket);
      report.baskets.push_back({bucket->myItem ? bucket->myItem->itemName : "", bucket->itemCost, {}, {}, false});
      seen = seen_.end() - 1;
    }
    BasketReport& basket = report.baskets[static_cast<std::size_t>(seen - seen_.begin())];
    basket.bought = bucket->isPurchased;
    // The change piles up in the basket one piece at a time; the whole pile is what it deals.
    if (bucket->spawnedChangeMoneys.size() > basket.change.size()) {
      // Only a pile larger than the recorded one replaces it, so three pieces stay in the report
      // after the basket has been emptied.
      basket.change.clear();
      for (const auto& piece : bucket->spawnedChangeMoneys) {
        if (const MoneyBase* money = piece ? piece->GetComponent<MoneyBase>() : nullptr) basket.change.push_back(money->baseValue);
      }
    }
  }
  report.boughtCount = BucketManager::Instance->PurchasedBucketCount;
}

bool ScriptedPlayer::TakeFreeOffer() {
  // Offers are looked for only in the start state; elsewhere this returns at once without running
  // a frame.
  if (!GamePlay() || GamePlay()->gameState != GameState::start) return false;
  const engine::Component* offer = nullptr;
  for (const FlyingPickup* pickup : engine::FindObjectsOfType<FlyingPickup>()) {
    if (pickup->isTutorial) offer = pickup;
  }
  const auto* organizer = engine::FindObjectOfType<OrganizeMoneysButtonController>();
  // The free tidy button is considered only when no tutorial pickup was found.
  if (!offer && organizer && organizer->organizeFree && organizer->organizeFree->gameObject()->activeInHierarchy()) {
    offer = organizer->organizeFree.get();
  }
  if (!offer) return false;
  engine::Canvas::ForceUpdateCanvases();
  pointer_->Tap(static_cast<const engine::RectTransform*>(offer->transform())->screenRect().center());
  RunPointer();
  // What the offer sets going (the tidy's flights, the cash rain) settles before play goes on.
  driver_.RunFor(kSettleSeconds);
  return true;
}

LevelReport ScriptedPlayer::PlayLevel(float maxSeconds) {
  LevelReport report;
  seen_.clear();
  missed_.clear();
  std::optional<bool> won;
  // Declared after won, so it is destroyed first and the callback cannot write to a variable that
  // is gone.
  engine::Subscription ended;
  const float start = engine::Time::time();
  auto timeLeft = [&] { return engine::Time::time() - start < maxSeconds; };
  while (timeLeft() && !(GamePlay() && GamePlay()->gameState == GameState::idle)) driver_.Step();
  // Subscribed before the first move, so an end during play is not missed.
  if (GamePlay()) ended = GamePlay()->OnLevelEnd.Subscribe([&won](bool win) { won = win; });
  if (LevelManager::Instance && LevelManager::Instance->ActiveLevel()) report.level = LevelManager::Instance->ActiveLevel()->id();

  while (timeLeft() && !Decided()) {
    Watch(report);
    if (TakeFreeOffer()) continue;
    const MoneySpawner* spawner = MoneySpawner::Instance.get();
    // While money is still being dealt no basket is chosen, and the loop just runs frames.
    Bucket* bucket = spawner && spawner->isSpawning ? nullptr : NextBasket();
    MoneyBase* piece = bucket ? ChoosePiece(Calculator::CalculateDifference(bucket->itemCost, bucket->payedValue)) : nullptr;
    if (!piece) {
      driver_.Step();
      // What lay still may have been knocked into a place where a press finds it.
      if (!missed_.empty() && engine::Time::frameCount() % 60 == 0) missed_.clear();
      continue;
    }
    // Held as a Ref because DropInto runs many frames, in which the basket may go away.
    engine::Ref<Bucket> target = bucket;
    // Only a confirmed drop is entered as paid; otherwise the loop simply chooses again.
    if (const auto value = DropInto(*piece, *bucket)) {
      const auto at = std::find(seen_.begin(), seen_.end(), target);
      if (at != seen_.end()) report.baskets[static_cast<std::size_t>(at - seen_.begin())].paid.push_back(*value);
    }
  }
  // The change of the last basket and the end are settled within a few frames.
  for (int i = 0; i < 10; ++i) {
    Watch(report);
    driver_.Step();
  }
  report.seconds = engine::Time::time() - start;
  // The outcome comes from the end event alone: if it has not arrived by now, the level is
  // unfinished, whether time ran out or the manager disappeared.
  report.outcome = !won ? LevelOutcome::Unfinished : (*won ? LevelOutcome::Won : LevelOutcome::Failed);
  return report;
}

}  // namespace headless
