#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/window/mouse_input.h"

namespace engine {
class Engine;
class FrameDriver;
}  // namespace engine

namespace desktop {

// There is no display to open a window on, or it refused the window.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title;
  // Phone-shaped: 9:16.
  int width = 540;
  int height = 960;
};

// The desktop game's window: a resizable window whose drawable size is the engine's screen,
// whose mouse is the engine's touch, and which runs the engine's frames at 60 a second and
// shows each with a FrameRenderer. The screen's dpi follows the window's size relative to the
// engine's default phone, so UI documents keep their phone proportions.
class GameWindow {
 public:
  // Opens the window for the engine; throws WindowUnavailable when it cannot.
  GameWindow(engine::Engine& engine, const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // What the phone shows over the app, drawn over each frame and asked first about every
  // press of the left button; none by default. Not owned. A press the previous overlay held
  // ends without its release.
  void SetOverlay(ScreenOverlay* overlay) {
    overlay_ = overlay;
    overlayTouch_ = false;
  }

  // Runs frames until the window is closed or the application quits. While the window is
  // minimized the game is paused (no frames); the engine hears pause, focus and quit.
  void Run(engine::FrameDriver& driver);

 private:
  void SyncScreen();
  bool Handle(const SDL_Event& event);
  // Whether the overlay takes the mouse event (a touch it took goes to it to its end).
  bool ToOverlay(const SDL_Event& event);

  engine::Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool minimized_ = false;
  std::unique_ptr<FrameRenderer> frame_;
  std::shared_ptr<engine::MousePointer> pointer_;
  MouseInput mouse_;
  ScreenOverlay* overlay_ = nullptr;
  bool overlayTouch_ = false;  // the held left button went down on the overlay
};

}  // namespace desktop
