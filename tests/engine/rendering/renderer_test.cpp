/*
 * Checks how renderers share or copy materials, how a material stores typed properties, and how
 * mesh and sprite bounds are worked out. Asking a renderer for its material replaces a shared one
 * in its slot with a private copy, so later edits stay with that renderer. Asking for the shared
 * material returns whatever the slot holds and copies nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/core.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

namespace {

using RendererTest = testing_support::EngineTest;

// Compares with a tolerance, since rotation and scaling leave small rounding errors.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(RendererTest, AskingForTheMaterialGivesThisRendererItsOwnCopy) {
  auto shared = std::make_shared<Material>("Gold");
  auto* first = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("b")->AddComponent<engine::SkinnedMeshRenderer>();
  first->SetSharedMaterial(shared);
  second->SetSharedMaterial(shared);

  // The first call makes the copy and puts it in the slot, so later calls to material() and
  // sharedMaterial() both return that copy.
  auto own = first->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->name(), "Gold (Instance)");
  EXPECT_EQ(first->material(), own);
  EXPECT_EQ(first->sharedMaterial(), own);
  own->SetColor(Color::Red());
  EXPECT_EQ(shared->color(), Color::White());
  // The copy belongs to the first renderer alone; the second still points at the original.
  EXPECT_EQ(second->sharedMaterial(), shared);

  // Editing the shared material reaches every renderer still using it.
  shared->SetColor(Color::Blue());
  EXPECT_EQ(second->sharedMaterial()->color(), Color::Blue());
  EXPECT_EQ(first->material()->color(), Color::Red());

  // A material set as the instance is used as it is.
  auto given = std::make_shared<Material>("Given");
  // A material given this way already counts as the renderer's own, so asking for it makes no copy
  // and adds no "(Instance)" to its name.
  second->SetMaterial(given);
  EXPECT_EQ(second->material(), given);
  // With no material set there is nothing to copy, and the result is null.
  EXPECT_EQ(GameObject::Create("c")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(RendererTest, TheMaterialsArrayClonesOnlySlotsStillShared) {
  auto body = std::make_shared<Material>("Body");
  auto trim = std::make_shared<Material>("Trim");
  auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials({body, trim});
  // This copies slot 0 before materials() is called, so just slot 1 is still shared at that point.
  renderer->material()->SetFloat("shine", 0.5f);
  const auto own = renderer->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->name(), "Body (Instance)");
  // The value set on the first copy is still there, so materials() kept that copy and did not
  // clone slot 0 again.
  EXPECT_FLOAT_EQ(own[0]->GetFloat("shine"), 0.5f);
  EXPECT_EQ(own[1]->name(), "Trim (Instance)");
  EXPECT_EQ(renderer->materials(), own);
  EXPECT_FALSE(body->HasProperty("shine"));

  // The single setter replaces slot 0 and leaves the copy in slot 1 alone.
  renderer->SetSharedMaterial(trim);
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{trim, own[1]}));
}

TEST_F(RendererTest, MaterialPropertiesKeepTheirTypes) {
  Material material;
  material.SetFloat("glow", 2);
  material.SetColor("rim", Color::Green());
  material.SetColor(Color::Yellow());
  material.SetMainTextureOffset({0.25f, 0.5f});
  EXPECT_FLOAT_EQ(material.GetFloat("glow"), 2);
  EXPECT_EQ(material.GetColor("rim"), Color::Green());
  EXPECT_EQ(material.color(), Color::Yellow());
  EXPECT_EQ(material.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(material.mainTextureScale(), glm::vec2(1.0f));
  // Another type under the same name, or no value at all, reads as empty.
  EXPECT_FLOAT_EQ(material.GetFloat("rim"), 0);
  EXPECT_EQ(material.GetColor("missing"), Color::Clear());
  EXPECT_EQ(material.GetTexture("glow"), nullptr);
  // A name holds one value at a time: the float takes the place of the colour, which then reads as
  // clear.
  material.SetFloat("rim", 1);
  EXPECT_EQ(material.GetColor("rim"), Color::Clear());
}

TEST_F(RendererTest, MeshBoundsFollowTheShapeAndTheTransform) {
  struct Case {
    Mesh mesh;
    glm::vec3 size;
  };
  // The sizes are full extents, not halves. A cylinder takes its diameter and height, a sphere its
  // diameter; a disc gets a thickness of 0.02 and a quad has none.
  const Case cases[] = {
      {Mesh::Box({2, 1, 3}), {2, 1, 3}},
      {Mesh::Cylinder(2, 4), {2, 4, 2}},
      {Mesh::Disc(3), {3, 0.02f, 3}},
      {Mesh::Sphere(1.5f), {1.5f, 1.5f, 1.5f}},
      {Mesh::Quad({4, 2}), {4, 2, 0}},
      {Mesh::Model("Customer", {1, 2, 1}), {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mesh.shape));
    auto* renderer = GameObject::Create("m")->AddComponent<MeshRenderer>();
    renderer->SetMesh(c.mesh);
    ExpectVecNear(renderer->localBounds().size, c.size);
  }

  auto* go = GameObject::Create("moved");
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetMesh(Mesh::Box({2, 1, 4}));
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale(glm::vec3(2));
  go->transform()->SetEulerAngles({0, 90, 0});
  const auto bounds = renderer->bounds();
  ExpectVecNear(bounds.center, {10, 0, 0});
  // Scaling by 2 makes the box 4 by 2 by 8, and the quarter turn about Y swaps x and z, giving 8
  // by 2 by 4 in world axes.
  ExpectVecNear(bounds.size, {8, 2, 4});
}

TEST_F(RendererTest, SpriteBoundsSitAroundThePivotAndMirrorWithTheFlips) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rectSize = {200, 100};
  sprite->pivot = {0, 0};
  auto* renderer = GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
  // Without a sprite the bounds have no size.
  EXPECT_EQ(renderer->localBounds().size, glm::vec3(0));
  renderer->SetSprite(sprite);
  // The pivot is the lower left corner, so the sprite lies to the right of and above the origin.
  // 200 by 100 pixels become 2 by 1 units, which is 100 pixels a unit.
  ExpectVecNear(renderer->localBounds().center, {1, 0.5f, 0});
  ExpectVecNear(renderer->localBounds().size, {2, 1, 0});
  // A flip mirrors the sprite about its pivot, so the centre changes sign and the size stays.
  renderer->SetFlipX(true);
  ExpectVecNear(renderer->localBounds().center, {-1, 0.5f, 0});
  renderer->SetFlipY(true);
  ExpectVecNear(renderer->localBounds().center, {-1, -0.5f, 0});
}

}  // namespace
