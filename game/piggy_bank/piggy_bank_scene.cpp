/*
 * Assembles the bank's object tree in code and registers the builder of the VIP box. AddPiggyBank
 * makes a root with the body, trigger and PiggyBank component, then hangs an intact and a cracked
 * model under it for each skin, and finally the bill in the slot. The component gets its
 * references by direct assignment here, so new children that it should know of must be handed over
 * in the same way.
 */
#include "game/piggy_bank/piggy_bank_scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/texture_registry.h"
#include "game/baskets/vip_bucket.h"
#include "game/content/art_names.h"
#include "game/content/gameplay_templates.h"
#include "game/money/money_base.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/piggy_bank/piggy_bank_broken.h"
#include "game/piggy_bank/piggy_bank_model.h"

namespace PiggyBankScene {
namespace {

using engine::Color;
using engine::GameObject;

// Up out of sight at the table's right, and lowered onto the table at the level's end.
const glm::vec3 kBankUp{2.0f, 14.0f, -2.2f};
// Roomier than the pig, whose body is 1.25 wide, so money is caught around the model as well as at
// the slot.
const glm::vec3 kTriggerSize{2.2f, 2.4f, 2.2f};

std::shared_ptr<engine::Material> MaterialOf(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  return material;
}

engine::MeshRenderer* AddShape(GameObject* object, glm::vec3 size, const std::shared_ptr<engine::Material>& material) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::Mesh::Box(size));
  renderer->SetSharedMaterial(material);
  return renderer;
}

// The position is relative to the parent, not to the world.
GameObject* Child(const std::string& name, engine::Transform* parent, glm::vec3 at) {
  GameObject* child = GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(at);
  return child;
}

// Turned so the pig shows its face and its side to the table's camera.
constexpr float kModelYaw = -35;

}  // namespace

void AddPiggyBank(const std::vector<const AnimalBank*>& skins) {
  GameObject* root = GameObject::Create("PiggyBank");
  root->transform()->SetPosition(kBankUp);
  // The trigger encloses the model, so on a layer that raycasts hit it would stand in the way of
  // taps meant for the shards.
  root->SetLayer(MoneyBase::kIgnoreRaycastLayer);
  // The bank is moved by code, not by the physics, so its body is kinematic; without that gravity
  // would pull it down from kBankUp.
  root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* trigger = root->AddComponent<engine::BoxCollider>();
  trigger->SetSize(kTriggerSize);
  trigger->SetIsTrigger(true);
  auto* bank = root->AddComponent<PiggyBank>();
  bank->bankCollider = trigger;
  bank->skins = skins;
  GameObject* slot = Child("EnterPoint", root->transform(), {0.0f, PiggyBankModel::kHalfHeight, 0.0f});
  bank->enterPoint = slot->transform();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    // A null skin still gets a model, named by its index, such as "Skin2". This keeps
    // AnimalBankList at the same length and order as skins, so one index serves both.
    const std::string name = skins[i] ? skins[i]->AnimalBankName : "Skin" + std::to_string(i);
    const std::string look = skins[i] ? skins[i]->id() : std::string();
    GameObject* model = Child(name, root->transform(), glm::vec3(0.0f));
    model->transform()->SetLocalEulerAngles({0.0f, kModelYaw, 0.0f});
    PiggyBankModel::BuildIntact(look, model->transform());
    // The cracked model: the pig's shards, held still until it cracks. A tap hits a shard.
    GameObject* broken = PiggyBankModel::BuildShards(look, model->transform());
    // Its place in the tree matters: it looks down for the shards' bodies and up for the PiggyBank
    // on the root.
    broken->AddComponent<PiggyBankBroken>();
    // Hidden at first, since it occupies the same space as the intact model beside it.
    broken->SetActive(false);
    bank->AnimalBankList.push_back(model);
  }
  // Bills showing through the slot of the intact bank.
  GameObject* inside = Child("FakeMoneyInside", root->transform(), {0.0f, PiggyBankModel::kHalfHeight - 0.02f, 0.0f});
  // Turned like the models so the bill lines up with the slot. It is centred at 0.54 and 0.1 high,
  // so it reaches 0.59, about 0.05 above the slot's top edge.
  inside->transform()->SetLocalEulerAngles({0.0f, kModelYaw, 0.0f});
  // Added without a material, which follows below once the face is made.
  auto* bill = AddShape(inside, {0.3f, 0.1f, 0.04f}, nullptr);
  auto face = std::make_shared<engine::Material>("AnimalBank/FakeMoney");
  face->SetMainTexture(engine::TextureRegistry::Find(ArtNames::MoneyTexture(20, false)));
  // Without the bill's texture the box would have no look of its own, so it is tinted a plain
  // green.
  if (!face->mainTexture()) face->SetColor({0.45f, 0.75f, 0.4f});
  bill->SetSharedMaterial(face);
  bank->fakeMoneyInside.push_back(inside);
}

// The lambda captures nothing and builds the box from scratch, so it can run long after this call
// has returned.
void RegisterVipBoxTemplate() {
  engine::Template::Register(VipBucket::kTemplate, [] {
    GameObject* root = GameObject::Create("VipBox");
    AddShape(root, {0.8f, 0.7f, 0.8f}, MaterialOf("VipBox", {0.95f, 0.78f, 0.2f}));
    GameObject* lid = Child("Lid", root->transform(), {0.0f, 0.4f, 0.0f});
    AddShape(lid, {0.9f, 0.12f, 0.9f}, MaterialOf("VipBoxLid", {0.85f, 0.15f, 0.2f}));
    GameObject* spark = Child("Spark", root->transform(), {0.0f, 0.6f, 0.0f});
    auto* particles = spark->AddComponent<engine::ParticleSystem>();
    particles->SetLoop(true);
    particles->SetPlayOnAwake(true);
    particles->SetStartColor({1.0f, 0.95f, 0.6f});
    auto* box = root->AddComponent<VipBucket>();
    box->BucketLid = lid->transform();
    box->SparkParticle = spark;
    // The confetti is referred to by its template name rather than built as a child here.
    box->OpenParticle = engine::Template(GameplayTemplates::kConfetti);
    return root;
  });
}

}  // namespace PiggyBankScene
