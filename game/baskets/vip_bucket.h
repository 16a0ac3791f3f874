#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/baskets/bucket.h"
#include "game/baskets/item.h"

// The wrapped box that stands in a basket in place of a golden-box item. When the level is won
// it jumps to the middle of the table and waits for the offer screen's answer: opened, the
// item pops out and the box vanishes; declined, the box jumps back. Either way the table's end
// sequence follows.
class VipBucket : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "Baskets/VipBox";

  engine::Ref<::Bucket> Bucket;
  const ::Item* Item = nullptr;
  engine::Ref<engine::GameObject> OldBucketItemTemplate;
  engine::Ref<engine::Transform> BucketLid;
  bool isBucketOpened = false;
  engine::Template OpenParticle;
  engine::Ref<engine::GameObject> SparkParticle;
  glm::quat firstRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 firstPosition{0.0f};

  // Stands the box in `bucket` in place of `oldBucketItemModel` for `item`, and has it jump to the
  // middle when the table's end asks for the VIP box.
  void Initialize(::Bucket& bucket, const ::Item& item, engine::GameObject* oldBucketItemModel);
  // Jumps to the table's middle and opens the offer screen when it lands.
  void GoToMiddle();
  // The offer was taken: the box pops open, the item comes out and the box vanishes.
  void OpenBucket();
  // The offer was declined: the box jumps back and the table's end goes on.
  void GoBack();
  // The offer's answer, kept for the won level's save.
  void SetBucketOpened(bool opened);

 private:
  void StartShake();
  void KillTweens();
  void ShowBackdrop(bool shown);
  void EndSequence();
  engine::Coroutine Open();

  glm::vec3 itemScale_{1.0f};
  engine::Subscription middle_;
};
