/*
 * Gives the physics tests small scenes to build and a shared text log of the events those scenes
 * cause. Listen attaches a ContactLog to an object; as steps run, the engine calls its handlers,
 * and they append to the one log that events, Changes and CountOf read. The log is static and
 * outlives a test, so the fixture empties it on construction.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace physics_testing {

// Writes every physics event it hears, as "<label>.<Event>(<other object>)", to a shared log.
class ContactLog : public engine::Behaviour {
 public:
  // One list serves all the listeners, so entries from different objects stay in the order in
  // which they were delivered.
  static std::vector<std::string>& entries() {
    static std::vector<std::string> log;
    return log;
  }

  std::string label;
  // Trigger events add nothing here, and ClearEvents does not empty it.
  std::vector<engine::Collision> collisions;  // every collision event, in order

  void OnTriggerEnter(engine::Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(engine::Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }

 private:
  // The name is copied into the text at once, so an entry stays valid after the other object is
  // gone.
  void Note(const char* event, engine::Collider* other) {
    entries().push_back(label + "." + event + "(" + other->gameObject()->name() + ")");
  }
  void Note(const char* event, const engine::Collision& c) {
    collisions.push_back(c);
    // The collider's own object is named, so for a compound body the entry shows the child that
    // was touched.
    Note(event, c.collider);
  }
};

// An engine whose frames are one physics step (0.02 s) each, with helpers to build scenes.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() {
    ClearEvents();
    // With a frame as long as a fixed step, step counts can be turned into time: 50 steps are one
    // second.
    driver.SetDeltaTime(engine::Time::kFixedDeltaTime);
  }

  void Steps(int count) { driver.Step(count); }

  // A static box whose top face is at y = 0.
  engine::BoxCollider* Table(const glm::vec3& size = {20, 1, 20}) {
    engine::GameObject* table = engine::GameObject::Create("table");
    // The position is the box's centre, so it goes down by half the height: a size of 1 puts it at
    // -0.5.
    table->transform()->SetPosition({0, -size.y / 2, 0});
    auto* box = table->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // A dynamic box with its collider.
  engine::Rigidbody* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go->AddComponent<engine::Rigidbody>();
  }

  // A static box trigger.
  engine::BoxCollider* TriggerBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
  }

  // The label opens each entry and need not match the object's name. The returned log gives access
  // to the full collision data.
  static ContactLog* Listen(engine::GameObject* go, const std::string& label) {
    auto* log = go->AddComponent<ContactLog>();
    log->label = label;
    return log;
  }

  static const std::vector<std::string>& events() { return ContactLog::entries(); }
  static void ClearEvents() { ContactLog::entries().clear(); }
  // The log's entries without the stays, which repeat every step.
  static std::vector<std::string> Changes() {
    std::vector<std::string> changes;
    for (const auto& e : events()) {
      // The match covers the whole entry, so labels and object names must not contain "Stay"
      // themselves.
      if (e.find("Stay") == std::string::npos) changes.push_back(e);
    }
    return changes;
  }
  // Counts entries equal to the whole text, label and other object included.
  static int CountOf(const std::string& entry) {
    return static_cast<int>(std::count(events().begin(), events().end(), entry));
  }
};

}  // namespace physics_testing
