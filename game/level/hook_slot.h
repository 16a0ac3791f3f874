#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/debug.h"
#include "engine/core/object.h"

// One seam between the table and a part of the game beside it: the function that the part's
// component installs when it wakes, under the name the log gives the slot and the name of the
// component that fills it. A call of a slot that nothing filled, or whose owner is gone, logs an
// error naming the slot (once, until it is filled again) and answers the slot's empty answer;
// it never ends a sequence without a word. The scenes fill every slot they call.
template <class Signature>
class HookSlot;

template <class R, class... Args>
class HookSlot<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;
  using Answer = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

  // A slot named `name` that `filledBy` fills; an empty one answers `emptyAnswer`.
  HookSlot(const char* name, const char* filledBy, Answer emptyAnswer = {})
      : name_(name), filledBy_(filledBy), emptyAnswer_(std::move(emptyAnswer)) {}

  // Fills the slot with `call` for as long as `owner` lives; once it is gone the slot counts as
  // empty. An empty `call` empties the slot, here and below.
  void Install(engine::Object& owner, Function call) {
    owner_ = &owner;
    owned_ = true;
    Set(std::move(call));
  }

  // Fills the slot with `call` until it is filled again: tests stand in for a part this way.
  void Install(Function call) {
    owner_ = nullptr;
    owned_ = false;
    Set(std::move(call));
  }

  // Calls the installed function; an empty slot is reported and answers the empty answer.
  R operator()(Args... args) const {
    if (!CheckFilled()) {
      if constexpr (!std::is_void_v<R>) return emptyAnswer_;
      else return;
    }
    return call_(std::forward<Args>(args)...);
  }

  // Answers whether a call would reach a filler; an empty slot is reported here as by a call,
  // for callers that have their own way on without it.
  bool CheckFilled() const {
    const bool ownerGone = owned_ && !owner_;
    if (call_ && !ownerGone) return true;
    if (!reported_) {
      reported_ = true;
      engine::Debug::LogError("The hook slot " + std::string(name_) + " is empty (" + filledBy_ +
                              (ownerGone ? " that filled it is gone" : " has not filled it") + "): the call does nothing");
    }
    return false;
  }

 private:
  void Set(Function call) {
    call_ = std::move(call);
    reported_ = false;
  }

  const char* name_;
  const char* filledBy_;
  Answer emptyAnswer_;
  Function call_;
  engine::Ref<engine::Object> owner_;
  bool owned_ = false;           // set by the owned Install, cleared by the other Installs
  mutable bool reported_ = false;  // set by the first reported empty call, cleared by every Install
};
