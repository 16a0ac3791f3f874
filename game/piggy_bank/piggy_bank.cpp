/*
 * Brings the piggy bank down, lets it swallow money, tracks how full it is and cracks it open by
 * taps. Awake installs the hooks it is reached through, and Start fixes the resting scale and the
 * shown skin. GetDown clears enterLock so that OnTriggerEnter takes pieces; CheckPiggyFullness
 * adds progress, and at a full share Crackable lets taps through to CrackTap, whose last counted
 * tap calls CrackPiggy. skins and AnimalBankList are parallel: one index picks both the asset and
 * its model.
 */
#include "game/piggy_bank/piggy_bank.h"

#include <algorithm>

#include "engine/core/lifetime.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/device/haptic_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/money.h"
#include "game/money/money_manager.h"
#include "game/money/reward.h"
#include "game/piggy_bank/piggy_bank_broken.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/player/data_manager.h"

namespace {
constexpr float kDownSeconds = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kUpwardsModifier = 3;
constexpr float kBurstDepth = 2;

GamePlayManager* GamePlay() { return GamePlayManager::Instance.get(); }
}  // namespace

void PiggyBank::Awake() {
  // A second bank returns here without installing hooks, so the first one keeps answering them.
  if (Instance) return;
  Instance = this;
  LevelHooks::PiggyBank& slots = LevelHooks::Current().piggyBank;
  slots.enterPoint.Install(*this, [this]() -> std::optional<glm::vec3> {
    if (!enterPoint) return std::nullopt;
    return enterPoint->position();
  });
  slots.getDown.Install(*this, [this] { GetDown(); });
  slots.checkFullness.Install(*this, [this] { CheckPiggyFullness(); });
  slots.canCrack.Install(*this, [this] { return canCrack; });
  slots.crackTap.Install(*this, [this](engine::GameObject* hit) {
    if (hit && hit->GetComponentInParent<PiggyBankBroken>(true)) CrackTap();
  });
}

void PiggyBank::Start() {
  DataManager::SetLastCollectedMoney(0);
  // Taken before any pulse, since ScalePiggyBank returns to this size.
  firstPiggyScale = transform()->localScale();
  if (!piggyBankUI) piggyBankUI = engine::FindObjectOfType<PiggyBankUI>(true);
  ShowSkin();
}

std::size_t PiggyBank::SelectedSkinIndex() const {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (skins[i] && skins[i]->IsSelected()) return i;
  }
  // The home shop selects a skin before a level is played; until it has, the default one.
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (skins[i] && skins[i]->IsDefault) return i;
  }
  // With nothing selected and no default, or an empty list, the first index is used.
  return 0;
}

void PiggyBank::ShowSkin() {
  const std::size_t selected = SelectedSkinIndex();
  for (std::size_t i = 0; i < AnimalBankList.size(); ++i) {
    if (!AnimalBankList[i]) continue;
    AnimalBankList[i]->SetActive(i == selected);
    if (i == selected) piggyBankBroken = AnimalBankList[i]->GetComponentInChildren<PiggyBankBroken>(true);
  }
  // Stays hidden until Crackable or CrackTap shows it.
  if (piggyBankBroken) piggyBankBroken->gameObject()->SetActive(false);
}

// Switches renderers rather than the object: the cracked model sits under the skin and would
// vanish with it.
void PiggyBank::ShowBankMesh(bool shown) {
  const std::size_t selected = SelectedSkinIndex();
  if (selected >= AnimalBankList.size() || !AnimalBankList[selected]) return;
  // The skin's renderers, but for the cracked model's.
  for (engine::Renderer* mesh : AnimalBankList[selected]->GetComponentsInChildren<engine::Renderer>(true)) {
    if (!piggyBankBroken || !mesh->transform()->IsChildOf(piggyBankBroken->transform())) mesh->SetEnabled(shown);
  }
}

void PiggyBank::GetDown() {
  const engine::Ref<PiggyBank> self = this;
  engine::Tweens::MoveAxis(transform(), engine::Axis::Y, endGamePosY, kDownSeconds)
      .WithEase(engine::Ease::InQuint)
      .WhenCompleted([self] {
        if (!self) return;
        self->AddForceAround(self->transform()->position());
        if (self->piggyBankUI) self->piggyBankUI->gameObject()->SetActive(true);
        // From here on, with the bank landed, OnTriggerEnter counts pieces.
        self->enterLock = false;
      });
}

void PiggyBank::OnTriggerEnter(engine::Collider* other) {
  if (enterLock) return;
  MoneyBase* piece = MoneyBase::TouchedBy(other);
  if (!piece) return;
  engine::GameObject* object = piece->gameObject();
  // Only the table's listed bills and coins count; a pickup (even one that carries money) never does.
  auto* money = object->GetComponent<Money>();
  // A counted piece is deactivated below, so the active check keeps another contact from paying it
  // twice.
  if (!money || object->GetComponent<Reward>() || !object->activeInHierarchy() || !MoneyManager::Instance) return;
  const auto& listed = MoneyManager::Instance->endMoneys;
  if (std::find(listed.begin(), listed.end(), engine::Ref<Money>(money)) == listed.end()) return;
  HapticManager::Play(HapticType::LightImpact);
  ScalePiggyBank();
  object->SetActive(false);
  if (piggyBankUI) {
    piggyBankUI->UpdateMoneyInPiggyBankValue(money->baseValue);
    piggyBankUI->FakeSlide();
  }
}

void PiggyBank::ScalePiggyBank() {
  // A piece arriving mid-pulse restarts it from the resting scale. The sequence carries this as
  // its target so that Kill can find it; a full pulse takes 2 * 0.3 = 0.6 seconds.
  engine::Tweens::Kill(this);
  transform()->SetLocalScale(firstPiggyScale);
  engine::Tweens::NewSequence()
      .Then(engine::Tweens::Scale(transform(), firstPiggyScale * kPulseScale, kPulseSeconds).WithEase(engine::Ease::OutCubic))
      .Then(engine::Tweens::Scale(transform(), firstPiggyScale, kPulseSeconds).WithEase(engine::Ease::OutCubic))
      .WithTarget(this);
}

// With a size of 4, a call adds 2 while the first-fill flag is set and 1 otherwise.
float PiggyBank::FillStep() const { return DataManager::FirstPiggyBankFill() ? 0.5f * piggyBankSize : 1.0f; }

// With size 4 and progress 3, a step of 1 makes the share 1: the crack hand appears and taps are
// let in. Below 1, initializePiggyUI is called instead and the bank stays whole.
void PiggyBank::CheckPiggyFullness() {
  GamePlayManager* gamePlay = GamePlay();
  if (!gamePlay) return;
  gamePlay->piggyBankProgressCurrent += FillStep();
  const float share = gamePlay->piggyBankProgressCurrent / piggyBankSize;
  if (piggyBankUI) piggyBankUI->UpdateSliderGivenValue(share);
  if (share < 1) {
    LevelHooks::Current().endScreens.initializePiggyUI();
    return;
  }
  if (piggyBankUI) piggyBankUI->ToggleCrackHand(true);
  Crackable();
}

void PiggyBank::Crackable() {
  canCrack = true;
  if (piggyBankBroken) piggyBankBroken->gameObject()->SetActive(true);
  ShowBankMesh(false);
}

// Counts taps up to kCrackTaps and passes the count to the cracked model; the last one opens the
// bank. A tap beyond that only clears canCrack, which closes the tap route in MovementController.
void PiggyBank::CrackTap() {
  if (crackTapCount >= kCrackTaps) {
    canCrack = false;
    return;
  }
  ShowBankMesh(false);
  if (piggyBankBroken) piggyBankBroken->gameObject()->SetActive(true);
  ++crackTapCount;
  if (piggyBankBroken) piggyBankBroken->CrackTap(crackTapCount);
  if (crackTapCount == kCrackTaps) {
    HapticManager::Play(HapticType::MediumImpact);
    if (piggyBankUI) piggyBankUI->ToggleCrackHand(false);
    CrackPiggy();
  } else {
    HapticManager::Play(HapticType::LightImpact);
  }
}

// Order matters here. The slot is locked first so that the burst is not collected again, and the
// broken model's bodies become non-kinematic before the blast, because AddForceAround skips
// kinematic ones. The stored collected money is zeroed before SpawnPiggyMoney, so the new money
// counts from 0.
void PiggyBank::CrackPiggy() {
  enterLock = true;
  for (const auto& piece : fakeMoneyInside) {
    if (piece) piece->SetActive(false);
  }
  if (bankCollider) bankCollider->SetIsTrigger(true);
  ShowBankMesh(false);
  if (GamePlay()) GamePlay()->piggyBankProgressCurrent = 0;
  if (piggyBankUI) piggyBankUI->gameObject()->SetActive(false);
  if (piggyBankBroken) {
    for (const auto& body : piggyBankBroken->rigidbodies) {
      if (body) body->SetIsKinematic(false);
    }
    if (auto* collider = piggyBankBroken->GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  }
  const glm::vec3 slot = enterPoint ? enterPoint->position() : transform()->position();
  // Centred 2 below the slot so that the blast pushes upward.
  AddForceAround(slot - glm::vec3(0.0f, kBurstDepth, 0.0f));
  DataManager::SetLastCollectedMoney(0);
  if (MoneyManager::Instance) MoneyManager::Instance->SpawnPiggyMoney();
}

void PiggyBank::AddForceAround(glm::vec3 explosionPos) {
  // Goes by collider, so a body with two colliders in range gets both forces twice.
  for (engine::Collider* collider : engine::Physics::OverlapSphere(explosionPos, radius)) {
    engine::Rigidbody* body = collider->body();
    if (!body || body->isKinematic()) continue;
    body->AddExplosionForce(power, explosionPos, radius, kUpwardsModifier);
    // A lift of the same size at any distance, on top of the blast.
    body->AddForce({0.0f, power, 0.0f});
  }
}
