/*
 * Joins an SDL window to the engine. Run empties the event queue through Handle, steps the driver
 * for the time that has gone by, then draws and presents one picture. Handle offers mouse events
 * to the overlay first, through ToOverlay, passes the rest to mouse_, and turns window events into
 * size, focus and pause changes. SyncScreen gives the engine's screen and the mouse the same
 * output size, so it must run at opening and whenever the size changes.
 */
#include "app/desktop/window/game_window.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/frame_driver.h"
#include "engine/input/input.h"
#include "engine/screen/screen.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// At most this many frames catch up after a stall; the rest of the time is let go.
constexpr int kMostFramesPerPass = 4;

}  // namespace

// A constructor that throws never reaches the destructor, so each failure below undoes by hand
// what was opened before it.
GameWindow::GameWindow(engine::Engine& engine, const WindowOptions& options)
    : engine_(engine), pointer_(std::make_shared<engine::MousePointer>()), mouse_(pointer_) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowUnavailable(std::string("no display for a window: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drivers whose windows nobody sees.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable("no display for a window (only SDL's " + driver + " video driver started)");
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // Copied before the cleanup, since later SDL calls may replace the error text.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable("cannot open a window: " + reason);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Software drawing is the fallback where no accelerated renderer with vsync can be had.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable("cannot draw in the window: " + reason);
  }
  SDL_RendererInfo info;
  // Asks what the renderer really does, not what was requested: Run paces itself when this is
  // false.
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  frame_ = std::make_unique<FrameRenderer>(renderer_);
  engine::Input::SetSource(pointer_);
  SyncScreen();
}

GameWindow::~GameWindow() {
  // frame_ was built on renderer_, so it has to go first; left to the member destructors it would
  // outlive the renderer.
  frame_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::SyncScreen() {
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  // With no usable output size the last good resolution, dpi and mouse scale stay in force.
  if (SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH) != 0 || pixelsW <= 0 || pixelsH <= 0) return;
  engine::Screen::SetResolution(pixelsW, pixelsH);
  // The tighter side decides: a window at half the default width but full default height gets half
  // the default dpi, so the interface still fits across.
  const float relative = std::min(static_cast<float>(pixelsW) / engine::Screen::kDefaultWidth,
                                  static_cast<float>(pixelsH) / engine::Screen::kDefaultHeight);
  engine::Screen::SetDpi(engine::Screen::kDefaultDpi * relative);
  mouse_.SetSizes({pointsW, pointsH}, {pixelsW, pixelsH});
}

bool GameWindow::ToOverlay(const SDL_Event& event) {
  const bool left = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                    event.button.button == SDL_BUTTON_LEFT;
  // A press goes to the overlay only while the game holds no touch, so a drag begun in the game
  // cannot change hands midway.
  if (left && event.type == SDL_MOUSEBUTTONDOWN && overlay_ && !mouse_.held()) {
    overlayTouch_ = overlay_->Press(mouse_.ToOutput(event.button.x, event.button.y));
    return overlayTouch_;
  }
  if (!overlayTouch_) return false;
  if (left && event.type == SDL_MOUSEBUTTONUP) {
    overlayTouch_ = false;
    overlay_->Release(mouse_.ToOutput(event.button.x, event.button.y));
  }
  // While the overlay holds the touch, moves are kept from the game as well, and so is the release
  // that ends it.
  return event.type == SDL_MOUSEMOTION || left;
}

bool GameWindow::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  // Capturing the mouse brings in moves and the release even when the pointer leaves the window
  // during a drag; without it a touch could stay down.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) SDL_CaptureMouse(SDL_TRUE);
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) SDL_CaptureMouse(SDL_FALSE);
  if (ToOverlay(event)) return true;
  if (mouse_.Handle(event) || event.type != SDL_WINDOWEVENT) return true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SyncScreen();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine_.NotifyApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The finger is lifted before the engine hears of the lost focus, as the button may come up
      // over another window.
      mouse_.ReleaseHeld();
      engine_.NotifyApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimized_) engine_.NotifyApplicationPause(true);
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // SDL also sends these events when the window was not minimized, so the flag keeps each
      // resume paired with a pause.
      if (minimized_) engine_.NotifyApplicationPause(false);
      minimized_ = false;
      break;
    default:
      break;
  }
  return true;
}

void GameWindow::Run(engine::FrameDriver& driver) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double pending = 0;
  bool open = true;
  while (open && !engine::Application::quitRequested()) {
    // The whole queue is handled before any frame. Handle comes before `open` in the condition's
    // body, so events queued behind a quit are still handled and cannot set `open` back to true.
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = Handle(event) && open;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / frequency;
    // Moved on even while minimized, so the paused time is not made up afterwards.
    last = now;
    if (minimized_) {
      // Sleeps until an event comes or 100 ms pass; given no event to fill, SDL leaves it in the
      // queue for the poll above.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // Frames have a fixed length, and pending carries the remainder: 40 ms from zero gives two
    // steps and leaves about 6.7 ms. A stall of one second adds four frames' worth, and the rest
    // is dropped.
    pending += std::min(elapsed, kMostFramesPerPass * kFrameSeconds);
    for (int frames = 0; pending >= kFrameSeconds && frames < kMostFramesPerPass; ++frames) {
      driver.Step();
      pending -= kFrameSeconds;
    }
    pending = std::min(pending, kFrameSeconds);
    frame_->Draw(overlay_);
    SDL_RenderPresent(renderer_);
    if (!vsync_) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      // Sleeps until the next frame falls due: with 4 ms pending and 5 ms spent, about 7.7 ms
      // remain and the delay is cut to 7. Below a millisecond it does not sleep.
      const double wait = kFrameSeconds - pending - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  // Reached both when the window closes and when the application asks to quit.
  engine_.NotifyApplicationQuit();
}

}  // namespace desktop
