/*
 * Builds the pig out of primitive shapes, either whole or as loose shards. Both builders take the
 * same list from Parts, coloured by LookOf, so the cracked pig stands exactly where the intact one
 * stood. AddPart turns a list entry into a rendered object, and MakeShard adds the physics that
 * the broken version needs. Materials are shared by colour within one build, not between builds.
 */
#include "game/piggy_bank/piggy_bank_model.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"

namespace PiggyBankModel {

namespace {

using engine::Color;
using engine::MeshShape;

// The colours and features of one skin. marks is used by patches and spikes, belly by spikes, so a
// skin without those flags can leave both empty.
struct Look {
  Color skin, snout, legs, ears, marks, belly;
  bool longEars = false, patches = false, spikes = false;
};

// The returned reference points into a static map or its fallback entry there, so it stays valid
// after the call. The "Piggy" entry must stay in the map, because at() throws without it.
const Look& LookOf(const std::string& skin) {
  static const std::map<std::string, Look> looks = {
      {"Piggy", {{0.97f, 0.62f, 0.72f}, {0.92f, 0.48f, 0.6f}, {0.9f, 0.52f, 0.63f}, {0.92f, 0.5f, 0.62f}, {}, {}}},
      {"Bunny", {{0.94f, 0.94f, 0.96f}, {0.98f, 0.7f, 0.78f}, {0.88f, 0.88f, 0.9f}, {0.98f, 0.7f, 0.78f}, {}, {}, true}},
      {"Panda", {{0.96f, 0.96f, 0.95f}, {0.85f, 0.85f, 0.85f}, {0.12f, 0.12f, 0.14f}, {0.12f, 0.12f, 0.14f},
                 {0.12f, 0.12f, 0.14f}, {}, false, true}},
      {"Dragon", {{0.36f, 0.72f, 0.38f}, {0.28f, 0.6f, 0.3f}, {0.3f, 0.62f, 0.32f}, {0.3f, 0.62f, 0.32f},
                  {0.98f, 0.55f, 0.15f}, {0.98f, 0.86f, 0.45f}, false, false, true}},
  };
  const auto found = looks.find(skin);
  return found == looks.end() ? looks.at("Piggy") : found->second;
}

// One shape of the pig, placed and turned in the pig's own space, whose origin is the middle of
// the pig.
struct Part {
  const char* name;
  MeshShape shape;
  glm::vec3 size, at, turn;
  Color color;
  // Shards: the part breaks off by itself (the body's parts are cut apart instead).
  bool shard = true;
};

constexpr Color kInk{0.1f, 0.08f, 0.1f};
constexpr Color kSlot{0.25f, 0.15f, 0.18f};

// Lists the shapes for a look: eleven common ones, four legs and two ears, then the extras its
// flags ask for. The face points to -x, so left and right are told apart by z.
std::vector<Part> Parts(const Look& look) {
  std::vector<Part> parts = {
      {"Body", MeshShape::Sphere, {1.25f, 0.95f, 0.95f}, {0.0f, 0.05f, 0.0f}, {}, look.skin, false},
      {"Head", MeshShape::Sphere, {0.62f, 0.6f, 0.62f}, {-0.5f, 0.13f, 0.0f}, {}, look.skin},
      {"Snout", MeshShape::Cylinder, {0.3f, 0.14f, 0.3f}, {-0.84f, 0.07f, 0.0f}, {0, 0, 90}, look.snout},
      {"NostrilLeft", MeshShape::Sphere, {0.04f, 0.08f, 0.05f}, {-0.915f, 0.07f, -0.065f}, {}, kInk},
      {"NostrilRight", MeshShape::Sphere, {0.04f, 0.08f, 0.05f}, {-0.915f, 0.07f, 0.065f}, {}, kInk},
      {"EyeLeft", MeshShape::Sphere, glm::vec3(0.09f), {-0.73f, 0.28f, -0.15f}, {}, kInk},
      {"EyeRight", MeshShape::Sphere, glm::vec3(0.09f), {-0.73f, 0.28f, 0.15f}, {}, kInk},
      {"GlintLeft", MeshShape::Sphere, glm::vec3(0.03f), {-0.77f, 0.3f, -0.17f}, {}, Color::White()},
      {"GlintRight", MeshShape::Sphere, glm::vec3(0.03f), {-0.77f, 0.3f, 0.13f}, {}, Color::White()},
      {"Slot", MeshShape::Box, {0.34f, 0.04f, 0.07f}, {0.08f, 0.52f, 0.0f}, {}, kSlot},
      {"Tail", MeshShape::Sphere, {0.12f, 0.12f, 0.12f}, {0.64f, 0.18f, 0.0f}, {}, look.snout},
  };
  // A leg is 0.3 high around y = -0.41, so the feet end at -0.56, which is kHalfHeight below the
  // middle. Change one and the other must follow.
  for (const float x : {-0.35f, 0.35f}) {
    for (const float z : {-0.25f, 0.25f}) parts.push_back({"Leg", MeshShape::Cylinder, {0.2f, 0.3f, 0.2f}, {x, -0.41f, z}, {}, look.legs});
  }
  for (const float z : {-0.18f, 0.18f}) {
    // Mirrors the tilt about x for the two sides: the short ear at z = -0.18 turns by -25 degrees,
    // the one at 0.18 by 25.
    const float side = z < 0 ? -1.0f : 1.0f;
    if (look.longEars) {
      parts.push_back({"Ear", MeshShape::Sphere, {0.11f, 0.5f, 0.17f}, {-0.42f, 0.66f, z * 0.8f}, {side * 12, 0, -10}, look.skin});
      parts.push_back({"EarInside", MeshShape::Sphere, {0.05f, 0.38f, 0.1f}, {-0.47f, 0.66f, z * 0.8f}, {side * 12, 0, -10}, look.ears});
    } else {
      parts.push_back({"Ear", MeshShape::Sphere, {0.1f, 0.22f, 0.18f}, {-0.46f, 0.45f, z}, {side * 25, 0, 20}, look.ears});
    }
    if (look.patches) {
      parts.push_back({"Patch", MeshShape::Sphere, {0.06f, 0.17f, 0.14f}, {-0.7f, 0.27f, z * 0.85f}, {side * 20, 0, 0}, look.marks});
    }
  }
  // Slightly larger than the body's 0.95 in height and depth, so it shows as a band around the
  // body instead of vanishing inside it. Being no shard, it is cut up like the body.
  if (look.patches) parts.push_back({"Saddle", MeshShape::Sphere, {0.42f, 0.97f, 0.97f}, {-0.08f, 0.05f, 0.0f}, {}, look.marks, false});
  if (look.spikes) {
    parts.push_back({"Belly", MeshShape::Sphere, {0.95f, 0.6f, 0.8f}, {0.0f, -0.13f, 0.0f}, {}, look.belly, false});
    for (const float x : {-0.3f, -0.05f, 0.2f, 0.45f}) {
      // The height drops with the square of x to follow the round back: 0.52 at the middle, about
      // 0.49 for x = 0.45. The 45 degree turn stands the square on its corner.
      parts.push_back({"Spike", MeshShape::Box, {0.13f, 0.13f, 0.05f}, {x + 0.06f, 0.52f - 0.14f * x * x, 0.0f}, {0, 0, 45}, look.marks});
    }
    for (const float z : {-0.12f, 0.12f}) {
      parts.push_back({"Horn", MeshShape::Cylinder, {0.06f, 0.16f, 0.06f}, {-0.5f, 0.48f, z}, {0, 0, 15}, look.belly});
    }
  }
  return parts;
}

// Returns one material per distinct colour, so the body and head, which share the skin colour,
// also share a material. The caller owns the cache, and the key holds red, green and blue without
// alpha.
std::shared_ptr<engine::Material> MaterialFor(std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>>& cache,
                                              const std::string& skin, Color color) {
  // A reference into the map, so that filling it below also stores the new material for the next
  // part of that colour.
  auto& material = cache[{color.r, color.g, color.b}];
  if (!material) {
    material = std::make_shared<engine::Material>("AnimalBank/" + skin);
    material->SetColor(color);
  }
  return material;
}

engine::GameObject* AddPart(const Part& part, engine::Transform* parent, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* object = engine::GameObject::Create(part.name, parent);
  object->transform()->SetLocalPosition(part.at);
  object->transform()->SetLocalEulerAngles(part.turn);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh({part.shape, part.size, {}});
  renderer->SetSharedMaterial(material);
  return object;
}

// Kinematic bodies ignore gravity and forces, which holds the shards in place until something
// switches that off. The collider takes the unturned size because the object itself carries the
// turn.
void MakeShard(engine::GameObject* object, glm::vec3 size) {
  object->AddComponent<engine::BoxCollider>()->SetSize(size);
  object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
}

}  // namespace

engine::GameObject* BuildIntact(const std::string& skin, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Intact", parent);
  std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> materials;
  for (const Part& part : Parts(LookOf(skin))) AddPart(part, root->transform(), MaterialFor(materials, skin, part.color));
  return root;
}

// For the plain pig this gives 24 shards: 16 parts that break off whole and 8 pieces of the body.
// They are direct children of the root, with a body on the same object as the shape.
engine::GameObject* BuildShards(const std::string& skin, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Broken", parent);
  std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> materials;
  for (const Part& part : Parts(LookOf(skin))) {
    if (part.shard) {
      engine::GameObject* shard = AddPart(part, root->transform(), MaterialFor(materials, skin, part.color));
      MakeShard(shard, part.size);
      continue;
    }
    // A round part falls apart in eight pieces, one a corner of its box.
    for (int i = 0; i < 8; ++i) {
      // The three bits of i pick the sign on x, y and z, so 0 to 7 visit the eight corners once.
      const glm::vec3 corner{i & 1 ? 0.25f : -0.25f, i & 2 ? 0.25f : -0.25f, i & 4 ? 0.25f : -0.25f};
      Part piece = part;
      // Pieces are a bit over half size so that neighbours overlap and the pig looks closed before
      // it bursts. For the body's 1.25 width a piece is 0.7 wide and sits 0.28 off the centre,
      // reaching 0.63 against the original 0.625.
      piece.size = part.size * 0.56f;
      // The offset does not take part.turn into account, which holds because the parts marked as
      // no shard have no turn. Turning one of them would need the corner rotated too.
      piece.at = part.at + corner * part.size * 0.9f;
      MakeShard(AddPart(piece, root->transform(), MaterialFor(materials, skin, part.color)), piece.size);
    }
  }
  return root;
}

}  // namespace PiggyBankModel
