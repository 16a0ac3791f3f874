#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/rendering/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Bucket;

// A basket's price tag: the item's name, the rest to pay (a "+" and green when change is due),
// the discount label and the buy button. The shown value counts towards each new value one
// step a frame; a count down that ends returns the change of a bought basket or asks the table
// whether the level is lost. The tag stands on the screen over its basket.
class PriceUI : public engine::Behaviour {
 public:
  // The colour of the rest while change is due.
  static constexpr engine::Color kChangeColor{0.0f, 0.7f, 0.0f, 1.0f};

  engine::Ref<engine::Text> priceTxt;
  engine::Ref<engine::Text> itemNameTxt;
  engine::Ref<engine::Button> purchaseButton;
  engine::Ref<Bucket> myBucket;
  engine::Color startColor;
  // The value the tag shows now; 1 when created, not the price.
  float oldValue = 1;
  engine::Ref<engine::GameObject> discountParent;
  engine::Ref<engine::Text> discountItemTxt;
  engine::Ref<engine::Text> oldDiscountPriceTxt;
  engine::Ref<engine::Text> discountPriceTxt;
  engine::Color discountChangeColor = kChangeColor;
  engine::Color discountStartColor;
  // The tag's own image (with the plain texts on it) and the discount label's, and their VIP
  // looks.
  engine::Ref<engine::Image> tagImg;
  engine::Ref<engine::Image> discountTagImg;
  std::shared_ptr<engine::Sprite> VipPriceTagImg;
  std::shared_ptr<engine::Sprite> VipDiscountPriceTagImg;
  bool isCouponUsed = false;
  // Where the tag's top edge hangs, in the basket's space: under the basket's front, so the
  // item behind the basket shows and the screen's top stays for the HUD.
  glm::vec3 anchorOffset{0.0f, 0.0f, -0.75f};

  // Shows the item's name on the tag and its discount face.
  void UpdateItemTxt(const std::string& name);
  // Shows `value` as the rest to pay, or as "+" and the change when it is negative.
  void UpdateMoneyTxt(float value);
  // Counts to the basket's rest.
  void UpdateItemCost();
  // Counts to the change due of a bought basket (`value` = paid - price).
  void UpdateItemDebt(float value);
  // A discount is shown (a coupon or the discount event), or hidden when the event ends
  // (`oldPriceValue` -1) on a basket that had no coupon.
  void OnDiscount(bool isDiscountEvent, float oldPriceValue);
  void ClosePurchaseTag();
  void ClosePriceTag();
  void VipPriceTag();
  // The buy button: in play, the basket is paid in full at once.
  void PurchaseButtonClick();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Coroutine UpdateLower(float newValue);
  engine::Coroutine UpdateHigher(float newValue);
  void CountTo(float newValue);
  void ShowValue(float value);
  void RestoreStartColors();
  void FollowBucket();

  engine::CoroutineHandle count_;
  engine::Subscription buttonClick_;
};
