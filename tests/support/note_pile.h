#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace testing_support {

// The physics scene that the benchmark times and the determinism test replays: a table and
// `layers` loose layers of 10 x 10 notes of money (0.6 x 0.02 x 0.3, 10 g), turned every which
// way, none touching another at the start. Dropped, they fall, tumble onto each other and come
// to rest within five seconds (kNotePileSteps fixed steps). Answers the notes' bodies in
// creation order.
constexpr int kNotePileSteps = 250;

inline std::vector<engine::Rigidbody*> BuildNotePile(int layers) {
  engine::GameObject* table = engine::GameObject::Create("table");
  table->transform()->SetPosition({0, -0.5f, 0});
  table->AddComponent<engine::BoxCollider>()->SetSize({12, 1, 12});
  std::vector<engine::Rigidbody*> notes;
  for (int i = 0; i < layers * 100; ++i) {
    engine::GameObject* note = engine::GameObject::Create("note");
    const int column = i % 10, row = (i / 10) % 10, layer = i / 100;
    note->transform()->SetPosition({(column - 4.5f) * 0.8f, 0.2f + layer * 0.35f, (row - 4.5f) * 0.8f});
    note->transform()->SetEulerAngles({static_cast<float>(i * 7 % 20), static_cast<float>(i * 13 % 360), 0});
    note->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.02f, 0.3f});
    engine::Rigidbody* body = note->AddComponent<engine::Rigidbody>();
    body->SetMass(0.01f);
    notes.push_back(body);
  }
  return notes;
}

}  // namespace testing_support
