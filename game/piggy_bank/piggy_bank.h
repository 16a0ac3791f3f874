#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/rendering/renderer.h"
#include "game/piggy_bank/animal_bank.h"

class PiggyBankBroken;
class PiggyBankUI;

// The game scene's piggy bank. At the end of a won level it comes down onto the table and
// swallows the money left there; its fill grows by a step per won level (by half the bank on
// the very first fill), and a full bank is cracked by three taps and bursts its money back
// onto the table. It wears the selected skin. The first one registers and installs the
// level's piggy-bank slots; a later one stays without registering.
class PiggyBank : public engine::Behaviour {
 public:
  static constexpr float kDefaultSize = 4;
  static constexpr int kCrackTaps = 3;

  static inline engine::Ref<PiggyBank> Instance;

  engine::Ref<PiggyBankUI> piggyBankUI;
  engine::Ref<PiggyBankBroken> piggyBankBroken;
  engine::Ref<engine::Transform> enterPoint;
  float endGamePosY = 0.5f;
  bool enterLock = true;
  float piggyBankSize = kDefaultSize;
  bool canCrack = false;
  int crackTapCount = 0;
  glm::vec3 firstPiggyScale{1.0f};
  std::vector<engine::Ref<engine::GameObject>> fakeMoneyInside;
  // One model per skin, in the order of `skins`; each holds its cracked model.
  std::vector<engine::Ref<engine::GameObject>> AnimalBankList;
  std::vector<const AnimalBank*> skins;
  float radius = 5;
  float power = 10;
  // The trigger that takes the money in.
  engine::Ref<engine::Collider> bankCollider;

  // The bank comes down onto the table and pushes the pieces near it aside.
  void GetDown();
  // Adds the level's fill step; below full the piggy panel opens, full the bank can be cracked.
  void CheckPiggyFullness();
  // The bank shows its cracked model and takes taps.
  void Crackable();
  // One tap on the cracked model: the shards loosen, and the third tap cracks the bank; a tap after
  // that does nothing.
  void CrackTap();
  // The bank bursts: its money flies out and the money panel follows.
  void CrackPiggy();
  // Pushes every non-kinematic body within the bank's radius away from `explosionPos`.
  void AddForceAround(glm::vec3 explosionPos);
  // Pulses the bank's scale once, from its first scale.
  void ScalePiggyBank();

  // The fill step of one won level: half the bank on the very first fill, else 1.
  float FillStep() const;
  // The model of the selected skin; the default (or the first) when none is selected.
  std::size_t SelectedSkinIndex() const;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void ShowSkin();
  void ShowBankMesh(bool shown);
  engine::Coroutine Lower();
};
