/*
 * Carries each pair event to the behaviours on both sides, the lower key's side first. A Delivery
 * picks the handler bit for the event, walks the objects that hear a side, and calls the matching
 * handler on every behaviour that is enabled and may answer it. Since handlers can change the
 * scene, liveness and the pair's state are asked again between calls rather than once at the
 * start.
 */
#include "engine/physics/detail/event_delivery.h"

#include <array>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

// Uses the speed from before the step, because the blow has already changed the body's current
// one. A collider without a body counts as standing still.
glm::vec3 VelocityOf(const ColliderState& side) {
  return side.body ? side.body->velocityBeforeStep : glm::vec3(0.0f);
}

// Contacts are stored as seen from `first`, so the second side gets a copy with normals and
// colliders turned round: (0, 1, 0) becomes (0, -1, 0). The relative velocity is self minus other,
// so 3 against -1 along an axis gives 4.
Collision CollisionFor(const ColliderState& self, const ColliderState& other, const std::vector<ContactPoint>& contacts,
                       bool selfIsFirst) {
  Collision collision;
  collision.collider = &other.collider;
  collision.rigidbody = other.body ? &other.body->rigidbody : nullptr;
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other.collider.gameObject();
  collision.relativeVelocity = VelocityOf(self) - VelocityOf(other);
  collision.contacts = contacts;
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

unsigned HandlerOf(Phase phase, bool trigger) {
  switch (phase) {
    case Phase::Enter:
      return trigger ? Component::kTriggerEnter : Component::kCollisionEnter;
    case Phase::Stay:
      return trigger ? Component::kTriggerStay : Component::kCollisionStay;
    case Phase::Exit:
      break;
  }
  return trigger ? Component::kTriggerExit : Component::kCollisionExit;
}

// The objects whose behaviours hear a side's events: the collider's and, when the collider sits
// on a child, the body's.
std::array<GameObject*, 2> HearersOf(const ColliderState& side) {
  GameObject* colliderObject = side.collider.gameObject();
  GameObject* bodyObject = side.body ? side.body->rigidbody.gameObject() : nullptr;
  // The second entry is null when both are the same object, so that its behaviours do not hear an
  // event twice.
  return {colliderObject, bodyObject == colliderObject ? nullptr : bodyObject};
}

class Delivery {
 public:
  Delivery(const WorldState& world, const PairEvent& event)
      : world_(world), event_(event), handler_(HandlerOf(event.phase, event.touch.trigger)) {}

  void Run() {
    const Touch& touch = event_.touch;
    ToSide(*touch.first, *touch.second, true);
    ToSide(*touch.second, *touch.first, false);
  }

 private:
  // An exit reports a pair that has already ended, so there is no current contact to check it
  // against.
  bool StillHolds() const { return event_.phase == Phase::Exit || world_.contacts.IsCurrent(event_); }

  void ToSide(const ColliderState& self, const ColliderState& other, bool selfIsFirst) {
    // Built when the first behaviour of this side needs it, then shared by the rest of the side.
    std::optional<Collision> collision;
    for (GameObject* object : HearersOf(self)) {
      if (!Listens(object)) continue;
      // Most objects in a pile have no handler at all; their events are never built.
      object->AnyComponent([&](Component& component) {
        // Returning false goes on to the next component, true ends the walk. The cast below relies
        // on MayHandle being true for behaviours alone.
        if (!component.MayHandle(handler_)) return false;
        auto& behaviour = static_cast<Behaviour&>(component);
        // Listens is asked again here because an earlier handler may have switched off or
        // destroyed the object during this walk.
        if (!behaviour.isActiveAndEnabled() || !Listens(object)) return false;
        if (!StillHolds()) return true;
        if (event_.touch.trigger) {
          Collider* otherCollider = &other.collider;
          CallGuarded([&] { Trigger(behaviour, otherCollider); });
        } else {
          if (!collision) collision = CollisionFor(self, other, event_.touch.contacts, selfIsFirst);
          CallGuarded([&] { Collide(behaviour, *collision); });
        }
        return false;
      });
      // Ending the walk above leaves just one object; this check also keeps a stale event from the
      // body's object.
      if (!StillHolds()) return;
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
  unsigned handler_;
};

}  // namespace

// Ignores whether objects are active or behaviours enabled, so a pair is followed while its
// listener is switched off. Delivery checks that state later.
bool MayHear(const ColliderState& side, unsigned handlers) {
  for (const GameObject* object : HearersOf(side)) {
    if (object && object->AnyComponent([handlers](const Component& c) { return c.MayHandle(handlers); })) {
      return true;
    }
  }
  return false;
}

void DeliverEvents(const WorldState& world, const std::vector<PairEvent>& events) {
  for (const PairEvent& event : events) Delivery(world, event).Run();
}

}  // namespace engine::detail
