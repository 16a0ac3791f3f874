#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/pointer_source.h"
#include "engine/input/touch.h"

namespace engine {

// Samples the pointer once at the start of every frame, before physics and Update, so the
// whole frame sees one state. There is one pointer: it is the first touch while it is down and
// on the frame it ends.
class InputSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -200;
  int order() const override { return kOrder; }
  void OnFrameStart() override;

  // Where the pointer is read from, from the next frame; with none (null) the pointer is up
  // and stays where it was.
  void SetSource(std::shared_ptr<PointerSource> source) { source_ = std::move(source); }
  const std::shared_ptr<PointerSource>& source() const { return source_; }

  // This frame's pointer: 1 or 0 touches, its position in screen pixels (origin bottom-left),
  // whether it is down, and whether it went down or up at this frame's start.
  int touchCount() const { return touch_ ? 1 : 0; }
  const std::optional<Touch>& firstTouch() const { return touch_; }
  glm::vec2 pointerPosition() const { return position_; }
  bool pointerHeld() const { return down_; }
  bool pointerDownThisFrame() const { return downThisFrame_; }
  bool pointerUpThisFrame() const { return upThisFrame_; }

 private:
  std::shared_ptr<PointerSource> source_;
  std::optional<Touch> touch_;
  glm::vec2 position_{0.0f};
  bool down_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
};

// The current engine's input, for game code.
class Input {
 public:
  // The current engine's InputSystem (made at the first call); every call here throws
  // std::logic_error when no engine runs. The others answer as InputSystem's do.
  static InputSystem& system() { return Engine::Current().GetSystem<InputSystem>(); }
  static void SetSource(std::shared_ptr<PointerSource> source) { system().SetSource(std::move(source)); }

  static int touchCount() { return system().touchCount(); }
  // The first touch; empty when no finger is down and none ended this frame.
  static std::optional<Touch> firstTouch() { return system().firstTouch(); }
  static glm::vec2 pointerPosition() { return system().pointerPosition(); }
  static bool pointerHeld() { return system().pointerHeld(); }
  static bool pointerDownThisFrame() { return system().pointerDownThisFrame(); }
  static bool pointerUpThisFrame() { return system().pointerUpThisFrame(); }
};

}  // namespace engine
