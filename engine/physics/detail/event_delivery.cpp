/*
 * Calls the collision and trigger handlers for a batch of pair events. Each event is delivered to
 * the side of its first collider and then to that of its second, with the collision data turned
 * round for the latter. Handlers can change the scene while the batch runs, so object state and
 * the pair itself are checked again before each call. A cache shared by the batch skips objects
 * that have no behaviour to call.
 */
#include "engine/physics/detail/event_delivery.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

glm::vec3 VelocityOf(const ColliderState& side) {
  // The velocity noted before the step is used because the solver may have changed the current one
  // by the time events go out. A collider without a body counts as standing still.
  return side.body ? side.body->velocityBeforeStep : glm::vec3(0.0f);
}

Collision CollisionFor(const ColliderState& self, const ColliderState& other, const std::vector<ContactPoint>& contacts,
                       bool selfIsFirst) {
  Collision collision;
  collision.collider = &other.collider;
  collision.rigidbody = other.body ? &other.body->rigidbody : nullptr;
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other.collider.gameObject();
  collision.relativeVelocity = VelocityOf(self) - VelocityOf(other);
  collision.contacts = contacts;
  // Contacts are stored as seen from the first collider, so the second side gets its own copy with
  // normals reversed and colliders exchanged.
  if (!selfIsFirst) {
    for (ContactPoint& point : collision.contacts) {
      point.normal = -point.normal;
      std::swap(point.ownCollider, point.otherCollider);
    }
  }
  return collision;
}

bool Listens(const GameObject* object) {
  return object && object->IsAlive() && object->activeInHierarchy() && !object->isDestroyQueued();
}

// Which objects have behaviours besides their colliders, asked once per object and batch: most
// bodies in a pile have none, and their events need not be built.
class ListenerCache {
 public:
  bool MayListen(const GameObject* object) {
    // A new entry starts as false and the components are scanned only then; later events in the
    // batch reuse the answer. Colliders do not count, or every object with a collider would seem
    // to listen.
    const auto [it, added] = known_.try_emplace(object, false);
    if (added) {
      for (Component* component : object->GetAllComponents()) {
        if (dynamic_cast<Behaviour*>(component) && !dynamic_cast<Collider*>(component)) it->second = true;
      }
    }
    return it->second;
  }

 private:
  std::unordered_map<const GameObject*, bool> known_;
};

class Delivery {
 public:
  Delivery(const WorldState& world, const PairEvent& event, ListenerCache& listeners)
      : world_(world), event_(event), listeners_(listeners) {}

  void Run() {
    const Touch& touch = event_.touch;
    ToSide(*touch.first, *touch.second, true);
    ToSide(*touch.second, *touch.first, false);
  }

 private:
  // An exit reports a pair that has already been dropped from the tracker, so asking whether it is
  // current would wrongly suppress it.
  bool StillHolds() const { return event_.phase == Phase::Exit || world_.contacts.IsCurrent(event_); }

  void ToSide(const ColliderState& self, const ColliderState& other, bool selfIsFirst) {
    GameObject* colliderObject = self.collider.gameObject();
    GameObject* bodyObject = self.body ? self.body->rigidbody.gameObject() : nullptr;
    // When collider and body share an object, the second slot is null and Listens rejects it, so
    // handlers there are not called twice for one event.
    const std::array<GameObject*, 2> objects{colliderObject, bodyObject == colliderObject ? nullptr : bodyObject};
    std::optional<Collision> collision;
    for (GameObject* object : objects) {
      if (!Listens(object) || !listeners_.MayListen(object)) continue;
      for (Component* component : object->GetAllComponents()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // The object is tested again for each component because a handler called just before may
        // have deactivated it or queued its destruction.
        if (!behaviour || !behaviour->isActiveAndEnabled() || !Listens(object)) continue;
        // Returning also skips the body's object, since the pair no longer holds for anyone on
        // this side.
        if (!StillHolds()) return;
        if (event_.touch.trigger) {
          Collider* otherCollider = &other.collider;
          CallGuarded([&] { Trigger(*behaviour, otherCollider); });
        } else {
          // Built only once a handler is about to be called, then reused for the other handlers on
          // this side.
          if (!collision) collision = CollisionFor(self, other, event_.touch.contacts, selfIsFirst);
          CallGuarded([&] { Collide(*behaviour, *collision); });
        }
      }
    }
  }

  void Trigger(Behaviour& behaviour, Collider* other) const {
    switch (event_.phase) {
      case Phase::Enter:
        return behaviour.OnTriggerEnter(other);
      case Phase::Stay:
        return behaviour.OnTriggerStay(other);
      case Phase::Exit:
        return behaviour.OnTriggerExit(other);
    }
  }

  void Collide(Behaviour& behaviour, const Collision& collision) const {
    switch (event_.phase) {
      case Phase::Enter:
        return behaviour.OnCollisionEnter(collision);
      case Phase::Stay:
        return behaviour.OnCollisionStay(collision);
      case Phase::Exit:
        return behaviour.OnCollisionExit(collision);
    }
  }

  const WorldState& world_;
  const PairEvent& event_;
  ListenerCache& listeners_;
};

}  // namespace

void DeliverEvents(const WorldState& world, const std::vector<PairEvent>& events) {
  ListenerCache listeners;
  for (const PairEvent& event : events) Delivery(world, event, listeners).Run();
}

}  // namespace engine::detail
