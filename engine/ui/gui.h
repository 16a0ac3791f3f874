#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/screen/rect.h"

namespace engine {

// A control drawn in this frame's GUI pass, as the display draws it.
struct GuiControl {
  enum class Kind { Button };
  Kind kind = Kind::Button;
  // Pixels from the top-left of the screen, as GUI code gives them.
  Rect position;
  std::string text;
  int depth = 0;         // GUI::depth() when it was drawn; lower depths lie on top
  bool pressed = false;  // the finger went down on it and is still down
};

// The immediate-mode GUI layer. Each frame, after LateUpdate, the engine runs the GUI pass:
// every active and enabled behaviour's OnGUI, in the usual order, which draws its controls
// anew (GUI::Button). The controls of the last pass stay readable until the next pass begins,
// for the display, which draws them over everything else. Input is the engine's one pointer:
// a button is clicked in the pass of the frame the pointer is released over it after it went
// down over it. The layer does not take the pointer from the rest of the game. The system is
// made by the first control drawn; its first pass shows from the next frame.
class GuiSystem final : public EngineSystem {
 public:
  // Follows the pointer's press and starts the pass's list of controls.
  void OnBeforeGui() override;
  // The pass's controls become the shown ones.
  void OnAfterGui() override;

  // What GUI::Button and GUI::depth do, on this system.
  bool Button(const Rect& position, const std::string& text);
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The controls of the last pass, in drawing order.
  const std::vector<GuiControl>& controls() const { return shown_; }

 private:
  // The pointer in GUI coordinates (from the top-left).
  static glm::vec2 PointerPosition();

  std::vector<GuiControl> drawing_;  // the pass under way
  std::vector<GuiControl> shown_;    // the last finished pass
  std::optional<glm::vec2> pressedAt_;  // where the pointer went down, while it is down (and on its release frame)
  int depth_ = 0;
};

// The current engine's GUI layer, for OnGUI code.
class GUI {
 public:
  // Draws a button at `position` (pixels from the top-left of the screen); true in the pass of
  // the frame it is clicked. Meant for OnGUI: a button drawn outside the pass is never shown.
  static bool Button(const Rect& position, const std::string& text) { return system().Button(position, text); }
  // The depth the following controls are drawn at; lower depths lie on top. Kept across passes.
  static int depth() { return system().depth(); }
  static void SetDepth(int depth) { system().SetDepth(depth); }

  // The running engine's GUI system, made at the first call; throws std::logic_error when no
  // engine runs (so do the calls above).
  static GuiSystem& system() { return Engine::Current().GetSystem<GuiSystem>(); }
};

}  // namespace engine
