/*
 * Builds the money, the pickups, the basket and the confetti out of engine components and
 * registers a builder function for each under a template name. The pieces share one root with a
 * body, a box collider and the money tag, and each builder adds its own look and value. The basket
 * is the largest: its shell, lids, stamps and effects are children of one root, while its price
 * tag lives on a shared canvas, tied to it by pointers both ways. Money names for registration and
 * for the pool come from the same function, so the two agree.
 */
#include "game/content/gameplay_templates.h"

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/texture_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_lid.h"
#include "game/baskets/confetti_blast.h"
#include "game/baskets/flash_effect.h"
#include "game/baskets/price_ui.h"
#include "game/content/art_names.h"
#include "game/money/calculator.h"
#include "game/money/coupon.h"
#include "game/money/money.h"
#include "game/money/reward.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// Paper money bends (a skinned mesh); coins and pickups are rigid. Larger notes are larger,
// from the smallest bill's size up by a step a unit.
const glm::vec3 kSmallestBill{0.54f, 0.02f, 0.27f};
// The zero in the middle keeps the thickness the same for every bill; width and depth grow two to
// one, which is the smallest bill's own proportion.
const glm::vec3 kBillStep{0.012f, 0.0f, 0.006f};
constexpr float kCoinThickness = 0.04f;
constexpr float kPieceAngularDrag = 1;
// Thin pieces stacked on each other jitter about their long axes; more inertia calms them so
// a pile comes to rest and sleeps.
constexpr float kPieceInertiaScale = 8;
const glm::vec3 kCouponSize{0.6f, 0.02f, 0.35f};

// A face picture from the content folder on a white material; without the picture the piece
// shows `fallback`.
std::shared_ptr<engine::Material> FaceOf(const std::string& name, const std::string& picture, Color fallback) {
  auto material = std::make_shared<engine::Material>(name);
  auto texture = engine::TextureRegistry::Find(picture);
  // The colour must be chosen before the next line moves the texture away: a moved-from shared_ptr
  // is null, so in the other order every piece would get the fallback colour.
  material->SetColor(texture ? Color::White() : fallback);
  material->SetMainTexture(std::move(texture));
  return material;
}

std::shared_ptr<engine::Material> MaterialOf(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  return material;
}

// The renderer type is the caller's choice: the skinned one for bills, the plain one for rigid
// parts.
template <class R>
R* AddMesh(GameObject* object, engine::Mesh mesh, std::shared_ptr<engine::Material> material) {
  auto* renderer = object->AddComponent<R>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

// The centre is relative to the object, so zero puts the box around the object's own origin.
engine::BoxCollider* AddBox(GameObject* object, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  return box;
}

GameObject* Child(const char* name, Transform* parent, glm::vec3 at) {
  GameObject* child = GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(at);
  return child;
}

// A body that can be picked and thrown, tagged as money.
GameObject* PieceRoot(const std::string& name, glm::vec3 colliderSize) {
  GameObject* root = GameObject::Create(name);
  // The tag, body and collider sit on the root itself, and the builders add the mesh and the value
  // components to that same object.
  root->SetTag(MoneyBase::kMoneyTag);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetAngularDrag(kPieceAngularDrag);
  body->SetInertiaScale(kPieceInertiaScale);
  // The collider is a box for round pieces too, so a coin's corners reach a little beyond the disc
  // that is drawn.
  AddBox(root, colliderSize);
  return root;
}

// The split is at one unit: 0.5 is a coin, 1 is a bill. The size, the renderer and the flying
// template all follow from it.
bool IsCoin(float unit) { return unit < 1; }

// Cents are small and copper-coloured in the picture; dimes smallest of the silver ones, as the
// player knows them: each coin's diameter by its unit.
float CoinDiameter(float unit) {
  // The limits are tried from the largest down, so each unit stops at its own line. The sizes
  // don't simply fall with value: 0.1 gives 0.24, while 0.05 gives 0.26.
  if (unit >= 0.5f) return 0.32f;
  if (unit >= 0.25f) return 0.29f;
  if (unit >= 0.1f) return 0.24f;
  if (unit >= 0.05f) return 0.26f;
  return 0.23f;
}

glm::vec3 BillSize(float unit) {
  int step = 0;
  // The step is the number of bills worth less than this one; coins are left out. The smallest
  // bill gets step 0, and a bill with three smaller ones gets step 3, which makes it 0.576 by
  // 0.288. A new unit in the list therefore resizes every larger bill.
  for (const float other : Calculator::moneyUnits) step += !IsCoin(other) && other < unit ? 1 : 0;
  return kSmallestBill + kBillStep * static_cast<float>(step);
}

GameObject* BuildMoney(float unit, bool crypto) {
  // The text names both the object and its material, with the crypto pieces set apart by a prefix.
  const std::string text = std::string(crypto ? "Crypto " : "") + Calculator::MoneyTextForUI(unit);
  const std::string face = ArtNames::MoneyTexture(unit, crypto);
  GameObject* root = nullptr;
  if (IsCoin(unit)) {
    const float d = CoinDiameter(unit);
    root = PieceRoot("Coin " + text, {d, kCoinThickness, d});
    AddMesh<engine::MeshRenderer>(root, engine::Mesh::Disc(d, kCoinThickness), FaceOf("Coin " + text, face, {0.85f, 0.75f, 0.3f}));
  } else {
    const glm::vec3 size = BillSize(unit);
    // The same size goes to the collider and the mesh, so the note is picked and stacked where it
    // is seen.
    root = PieceRoot("Bill " + text, size);
    AddMesh<engine::SkinnedMeshRenderer>(root, engine::Mesh::Box(size), FaceOf("Bill " + text, face, {0.45f, 0.75f, 0.4f}));
  }
  auto* money = root->AddComponent<Money>();
  money->baseValue = unit;
  money->UIAnimatedTemplate = engine::Template(IsCoin(unit) ? Money::kFlyingCoin : Money::kFlyingBill);
  return root;
}

// A pickup is named after the last part of its template's name.
std::string ShortName(const std::string& templateName) { return templateName.substr(templateName.rfind('/') + 1); }

GameObject* BuildCoupon(const GameplayTemplates::CouponKind& kind) {
  // The part after the last slash: "Models/Coupons/TenPercent" gives "TenPercent", which also
  // picks the picture "Textures/Coupons/TenPercent". A name without a slash is kept whole, because
  // npos + 1 wraps round to 0.
  const std::string name = ShortName(kind.name);
  GameObject* root = PieceRoot(name, kCouponSize);
  AddMesh<engine::MeshRenderer>(root, engine::Mesh::Box(kCouponSize), FaceOf(name, ArtNames::CouponTexture(name), kind.color));
  auto* coupon = root->AddComponent<Coupon>();
  coupon->baseValue = kind.value;
  coupon->isPercentage = kind.isPercentage;
  // The value is set on both components, so a change to one must be made to the other; the
  // percentage flag is held by the coupon alone.
  auto* reward = root->AddComponent<Reward>();
  reward->baseValue = kind.value;
  reward->isCoupon = true;
  return root;
}

// The mesh and the collider size are given separately and have to describe the same shape; nothing
// derives one from the other.
struct GoldKind {
  const char* name;
  float value;
  engine::Mesh mesh;
  glm::vec3 size;
  const char* face;
};

GameObject* BuildGold(const GoldKind& kind) {
  GameObject* root = PieceRoot(ShortName(kind.name), kind.size);
  // The mesh is copied out of the kind, so the same kind can build any number of pieces.
  AddMesh<engine::MeshRenderer>(root, kind.mesh, FaceOf(ShortName(kind.name), kind.face, {0.95f, 0.8f, 0.2f}));
  auto* money = root->AddComponent<Money>();
  money->baseValue = kind.value;
  money->UIAnimatedTemplate = engine::Template(Money::kFlyingBill);
  // isCoupon keeps its default here, unlike on a coupon pickup, which sets it.
  root->AddComponent<Reward>()->baseValue = kind.value;
  return root;
}

// ---- the basket ----

constexpr float kBasketWidth = 1.3f;
// Measured from the basket's origin, not from the top of the bottom slab: the walls start at
// height 0 and overlap the slab.
constexpr float kWallHeight = 0.35f;
constexpr float kWallThickness = 0.05f;
constexpr float kBottomThickness = 0.05f;
constexpr float kItemScale = 1.6f;
// As the table's thin slabs, the bottom's collider reaches down into what the basket stands
// on: a piece pressed down by another falling onto it is pushed back up, not under the bottom.
constexpr float kBottomColliderDepth = 0.2f;

// The bottom and four walls, as colliders (`solid`) or as visible parts in a material.
void AddShell(GameObject* parent, bool solid, std::shared_ptr<engine::Material> material) {
  // The distance from the middle to a wall's centre line: 0.65 - 0.025 = 0.625. A wall then spans
  // 0.6 to 0.65, its outer face flush with the edge of the bottom.
  const float half = kBasketWidth / 2 - kWallThickness / 2;
  struct Part {
    const char* name;
    glm::vec3 at, size;
    float colliderDepth;  // of the collider, from the part's top down
  };
  const Part parts[] = {
      {"Bottom", {0.0f, kBottomThickness / 2, 0.0f}, {kBasketWidth, kBottomThickness, kBasketWidth}, kBottomColliderDepth},
      {"WallLeft", {-half, kWallHeight / 2, 0.0f}, {kWallThickness, kWallHeight, kBasketWidth}, kWallHeight},
      {"WallRight", {half, kWallHeight / 2, 0.0f}, {kWallThickness, kWallHeight, kBasketWidth}, kWallHeight},
      {"WallFront", {0.0f, kWallHeight / 2, -half}, {kBasketWidth, kWallHeight, kWallThickness}, kWallHeight},
      {"WallBack", {0.0f, kWallHeight / 2, half}, {kBasketWidth, kWallHeight, kWallThickness}, kWallHeight},
  };
  for (const Part& part : parts) {
    GameObject* object = Child(part.name, parent->transform(), part.at);
    if (solid) {
      const float top = part.size.y / 2;
      // The box hangs from the part's top face. For the bottom that is 0.025 - 0.1 = -0.075, so in
      // the basket's space it spans -0.15 to 0.05 while the visible slab spans 0 to 0.05. For a
      // wall the depth equals the height and the centre comes out as 0.
      AddBox(object, {part.size.x, part.colliderDepth, part.size.z}, {0.0f, top - part.colliderDepth / 2, 0.0f});
    } else {
      // The material is passed on as a copy of the pointer, because all five parts share it;
      // moving it would leave the later parts without one.
      AddMesh<engine::MeshRenderer>(object, engine::Mesh::Box(part.size), material);
    }
  }
}

engine::Text* AddText(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, int size, Color color,
                      bool wrap = false) {
  GameObject* object = GameObject::Create(name, parent);
  // With zero position and size the text fills exactly the part of its parent between the two
  // anchors, given as fractions.
  engine::RectTransform::Ensure(object)->Place(anchorMin, anchorMax, glm::vec2(0.0f), glm::vec2(0.0f));
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(engine::TextAlignment::MiddleCenter);
  text->SetHorizontalOverflow(wrap ? engine::HorizontalOverflow::Wrap : engine::HorizontalOverflow::Overflow);
  // Labels don't catch clicks. The one on the buy button covers it completely and would otherwise
  // be hit in its place.
  text->SetRaycastTarget(false);
  return text;
}

// Raycasts are off unless asked for, so a tag's background doesn't catch clicks meant for what
// lies behind it.
engine::Image* AddImage(GameObject* object, const char* sprite, Color color, bool raycast = false) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetRaycastTarget(raycast);
  image->SetSprite(engine::SpriteRegistry::Find(sprite));
  image->SetColor(color);
  return image;
}

Transform* PriceTagParent() {
  // The first tag creates the canvas and later ones find it by name, so all tags share one canvas
  // and its sorting order.
  if (GameObject* existing = GameObject::Find(GameplayTemplates::kPriceTags)) return existing->transform();
  GameObject* root = GameObject::Create(GameplayTemplates::kPriceTags);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  return root->transform();
}

// A tag narrower than the baskets stand apart (at the reference resolution), in three rows:
// the item's name (on two lines when long), the price, the buy button.
constexpr glm::vec2 kTagSize{176.0f, 170.0f};

// The tag is no child of the basket, so moving, hiding or destroying the basket doesn't reach it
// through the hierarchy; myBucket and the bucket's price pointer are the only ties.
PriceUI* BuildPriceTag(Bucket* bucket) {
  GameObject* tag = GameObject::Create("PriceTag", PriceTagParent());
  // Both anchors are the same corner, so the size is taken as it is and doesn't stretch with the
  // canvas.
  engine::RectTransform::Ensure(tag)->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kTagSize);
  // The tag hangs from its top edge (see PriceUI::anchorOffset).
  static_cast<engine::RectTransform*>(tag->transform())->SetPivot({0.5f, 1.0f});
  auto* ui = tag->AddComponent<PriceUI>();
  ui->myBucket = bucket;

  GameObject* plain = GameObject::Create("Plain", tag->transform());
  engine::RectTransform::Ensure(plain)->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  ui->tagImg = AddImage(plain, "Sprites/UI/PriceTag", Color::White());
  // The name row takes 0.64 to 0.97 of a height of 170, about 56 units, which leaves room for two
  // wrapped lines at size 20.
  ui->itemNameTxt = AddText("ItemName", plain->transform(), {0.08f, 0.64f}, {0.96f, 0.97f}, 20, {0.2f, 0.2f, 0.2f}, true);
  ui->priceTxt = AddText("Price", plain->transform(), {0.0f, 0.3f}, {1.0f, 0.64f}, 40, Color::Black());

  GameObject* discount = GameObject::Create("Discount", tag->transform());
  engine::RectTransform::Ensure(discount)->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  ui->discountTagImg = AddImage(discount, "Sprites/UI/DiscountTag", Color::White());
  // Three rows share the space of the plain tag's two, so the type is smaller. The lowest row
  // again ends at 0.3, which keeps the button clear in both layouts.
  ui->discountItemTxt = AddText("ItemName", discount->transform(), {0.08f, 0.72f}, {0.96f, 0.98f}, 18, {0.2f, 0.2f, 0.2f}, true);
  ui->oldDiscountPriceTxt = AddText("OldPrice", discount->transform(), {0.0f, 0.52f}, {1.0f, 0.72f}, 20, {0.45f, 0.45f, 0.45f});
  ui->discountPriceTxt = AddText("Price", discount->transform(), {0.0f, 0.3f}, {1.0f, 0.52f}, 32, {0.8f, 0.1f, 0.1f});
  ui->discountParent = discount;
  // A new tag shows the plain layout; both layouts fill the whole tag and would be drawn over each
  // other if both were active.
  discount->SetActive(false);

  GameObject* buy = GameObject::Create("Buy", tag->transform());
  // The button stands 8 above the tag's lower edge and is 38 high, so it ends at 46 of 170, about
  // 0.27, just under the price row that starts at 0.3.
  engine::RectTransform::Ensure(buy)->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {120.0f, 38.0f});
  // The cast relies on the Ensure call above having given this object a RectTransform.
  static_cast<engine::RectTransform*>(buy->transform())->SetPivot({0.5f, 0.0f});
  AddImage(buy, "Sprites/UI/BuyButton", Color::White(), true);
  ui->purchaseButton = buy->AddComponent<engine::Button>();
  AddText("Label", buy->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, 22, Color::White())->SetText("BUY");

  // The two VIP pictures are only looked up and handed over here; the tag starts with the ordinary
  // ones.
  ui->VipPriceTagImg = engine::SpriteRegistry::Find("Sprites/UI/VipPriceTag");
  ui->VipDiscountPriceTagImg = engine::SpriteRegistry::Find("Sprites/UI/VipDiscountTag");
  return ui;
}

engine::SpriteRenderer* AddFlash(const char* name, Transform* parent) {
  GameObject* object = Child(name, parent, {0.0f, 0.5f, 0.0f});
  object->transform()->SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
  auto* flash = object->AddComponent<engine::SpriteRenderer>();
  flash->SetSprite(engine::SpriteRegistry::Find("Sprites/Effects/Flash"));
  // Fully transparent at first, so the flash stays unseen until its alpha is raised.
  flash->SetColor(Color{1.0f, 1.0f, 0.8f}.WithAlpha(0.0f));
  return flash;
}

GameObject* BuildBasket() {
  GameObject* root = GameObject::Create("Basket");
  // The trigger volume: what lies inside the walls. Triggers are left out of the pick ray.
  root->SetLayer(MoneyBase::kIgnoreRaycastLayer);
  // The volume is 1.3 - 0.1 = 1.2 wide, the space between the walls. Its centre is at 0.2 and its
  // height 0.35, so it spans 0.025 to 0.375: it starts inside the bottom slab and ends slightly
  // above the rim.
  AddBox(root, {kBasketWidth - 2 * kWallThickness, kWallHeight, kBasketWidth - 2 * kWallThickness},
         {0.0f, kWallHeight / 2 + 0.025f, 0.0f})
      ->SetIsTrigger(true);
  auto* bucket = root->AddComponent<Bucket>();
  auto* flash = root->AddComponent<FlashEffect>();
  auto* confetti = root->AddComponent<ConfettiBlast>();

  GameObject* model = Child("Model", root->transform(), glm::vec3(0.0f));
  auto* lid = model->AddComponent<BucketLid>();
  // The colliders are kept apart from both visible models, so switching between the normal and the
  // VIP look leaves the pieces inside resting on the same shell.
  AddShell(Child("Shell", model->transform(), glm::vec3(0.0f)), true, nullptr);
  GameObject* normal = Child("Normal", model->transform(), glm::vec3(0.0f));
  AddShell(normal, false, MaterialOf("Basket", {0.75f, 0.55f, 0.35f}));
  GameObject* vip = Child("Vip", model->transform(), glm::vec3(0.0f));
  AddShell(vip, false, MaterialOf("VipBasket", {0.95f, 0.8f, 0.2f}));
  vip->SetActive(false);
  lid->NormalBucketModel = normal;
  lid->VipBucketModel = vip;
  // Found by the name AddShell gives the part, so the two strings have to be changed together.
  lid->boxMesh = normal->transform()->Find("Bottom")->gameObject()->GetComponent<engine::Renderer>();

  // The lid overhangs the basket by 0.025 on each side. Centred at 0.39 and 0.08 thick, it spans
  // 0.35 to 0.43, resting exactly on the walls.
  const glm::vec3 lidSize{kBasketWidth + 0.05f, 0.08f, kBasketWidth + 0.05f};
  const glm::vec3 lidAt{0.0f, kWallHeight + 0.04f, 0.0f};
  auto makeLid = [&](const char* name, Color color) {
    GameObject* object = Child(name, model->transform(), lidAt);
    auto* renderer = AddMesh<engine::MeshRenderer>(object, engine::Mesh::Box(lidSize), MaterialOf(name, color));
    // The lid's object stays active with its renderer and collider switched off, so showing it
    // takes enabling both. An enabled collider would keep pieces from falling into the open
    // basket.
    renderer->SetEnabled(false);
    AddBox(object, lidSize)->SetEnabled(false);
    return renderer;
  };
  lid->boxLid = makeLid("Lid", {0.65f, 0.45f, 0.28f});
  // The VIP lid is handed over as an object and the normal one as its renderer, as the two fields
  // expect.
  lid->VipBucketLid = makeLid("VipLid", {0.95f, 0.75f, 0.15f})->gameObject();
  auto makeStamp = [&](const char* name, Color color) {
    // The stamp's centre is at 0.44 and it is 0.02 thick, so its underside meets the lid's top at
    // 0.43.
    GameObject* stamp = Child(name, model->transform(), lidAt + glm::vec3(0.0f, 0.05f, 0.0f));
    AddMesh<engine::MeshRenderer>(stamp, engine::Mesh::Box({0.6f, 0.02f, 0.6f}), MaterialOf(name, color));
    // Unlike a lid, a stamp is switched off as a whole object.
    stamp->SetActive(false);
    return stamp;
  };
  lid->boughtStamp = makeStamp("BoughtStamp", {0.85f, 0.15f, 0.15f});
  lid->vipBoughtStamp = makeStamp("VipBoughtStamp", {0.95f, 0.8f, 0.2f});

  // Change piles above the basket, bills on the left and coins beside them.
  bucket->moneyCreatePos = Child("MoneyCreatePos", root->transform(), {-0.25f, kWallHeight + 0.25f, 0.0f})->transform();
  // The item stands behind its basket, larger than on a shelf so the player sees what it is.
  bucket->itemCreatePos = Child("ItemCreatePos", root->transform(), {0.0f, 0.6f, 1.0f})->transform();
  // The scale is on the anchor point, so an item parented there with a local scale of 1 shows 1.6
  // times its size.
  bucket->itemCreatePos->SetLocalScale(glm::vec3(kItemScale));
  flash->flash1 = AddFlash("Flash1", root->transform());
  flash->flash2 = AddFlash("Flash2", root->transform());
  confetti->confetti = engine::Template(GameplayTemplates::kConfetti);
  confetti->confettis = {Child("ConfettiLeft", root->transform(), {-0.7f, 0.8f, 0.0f})->transform(),
                         Child("ConfettiRight", root->transform(), {0.7f, 0.8f, 0.0f})->transform()};
  bucket->bucketLid = lid;
  bucket->flashEffect = flash;
  bucket->confettiBlast = confetti;
  lid->myBucket = bucket;
  // Built last and joined in both directions: the tag was given the bucket, and the bucket now
  // gets the tag.
  bucket->price = BuildPriceTag(bucket);
  return root;
}

GameObject* BuildConfetti() {
  GameObject* root = GameObject::Create("Confetti");
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  particles->SetDuration(1);
  // One burst for each object: it plays as soon as it is created and doesn't repeat.
  particles->SetLoop(false);
  particles->SetEmissionCount(30);
  particles->SetStartLifetime(1.2f);
  particles->SetStartColor({0.95f, 0.4f, 0.6f});
  particles->SetPlayOnAwake(true);
  return root;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The flag decides how the number is read: 10 with true is ten percent, 10 with false
// is ten dollars.
const std::vector<GameplayTemplates::CouponKind>& GameplayTemplates::Coupons() {
  static const std::vector<CouponKind> kinds = {
      {"Models/Coupons/TenPercent", 10, true, {0.95f, 0.75f, 0.15f}},
      {"Models/Coupons/TwentyFivePercent", 25, true, {0.95f, 0.5f, 0.15f}},
      {"Models/Coupons/FiveDollars", 5, false, {0.3f, 0.7f, 0.35f}},
      {"Models/Coupons/TenDollars", 10, false, {0.2f, 0.55f, 0.85f}},
      {"Models/Inventory/CouponTwenty", 20, true, {0.9f, 0.4f, 0.25f}},
      {"Models/Inventory/CouponFifty", 50, true, {0.85f, 0.25f, 0.5f}},
  };
  return kinds;
}

// Registration and the pool both take their names from here; a name built by hand elsewhere could
// miss the registered one.
std::string GameplayTemplates::MoneyTemplate(float unit, bool crypto) {
  return std::string(crypto ? "Money/Crypto/" : "Money/") + Calculator::MoneyTextForUI(unit);
}

std::vector<ObjectPoolItem> GameplayTemplates::MoneyPool(bool crypto) {
  std::vector<ObjectPoolItem> items;
  // One entry for each money unit, in the order of the unit list.
  for (const float unit : Calculator::moneyUnits) items.push_back({engine::Template(MoneyTemplate(unit, crypto)), 0, true});
  return items;
}

void GameplayTemplates::Register() {
  for (const bool crypto : {false, true}) {
    for (const float unit : Calculator::moneyUnits) {
      // The unit and the flag are captured by value, because the builder can run long after these
      // loops have ended.
      engine::Template::Register(MoneyTemplate(unit, crypto), [unit, crypto] { return BuildMoney(unit, crypto); });
    }
  }
  for (const CouponKind& kind : Coupons()) {
    engine::Template::Register(kind.name, [kind] { return BuildCoupon(kind); });
  }
  // Each row repeats its dimensions, once for the mesh and once for the collider; the coin's box
  // is as wide as the disc's diameter.
  const GoldKind gold[] = {
      {"Models/Inventory/GoldBar", 50, engine::Mesh::Box({0.5f, 0.15f, 0.25f}), {0.5f, 0.15f, 0.25f}, ArtNames::kGoldBarTexture},
      {"Models/Inventory/GoldCoin", 10, engine::Mesh::Disc(0.3f, kCoinThickness), {0.3f, kCoinThickness, 0.3f},
       ArtNames::kGoldCoinTexture},
  };
  for (const GoldKind& kind : gold) {
    // The capture copies the whole kind, mesh included. The array is local to this function, so a
    // captured reference would dangle once Register returns.
    engine::Template::Register(kind.name, [kind] { return BuildGold(kind); });
  }
  engine::Template::Register(kBasket, BuildBasket);
  engine::Template::Register(kConfetti, BuildConfetti);
}
