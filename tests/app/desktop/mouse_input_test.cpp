/*
 * Feeds hand-built SDL events to desktop::MouseInput and checks what comes out of the
 * engine::MousePointer they share. SetSizes supplies the two sizes the conversion needs, Handle
 * takes the events heard before a frame, and one ReadFrame per frame returns the button state and
 * position. The first test runs tables of frames; the second covers a press that ends through
 * ReleaseHeld instead of a button event.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/window/mouse_input.h"

namespace {

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

struct Frame {
  std::vector<SDL_Event> events;  // what the window heard before the frame
  bool down;
  glm::vec2 position;             // the pointer the frame reads
};

struct MouseCase {
  std::string name;
  // Events carry window points with y down; the expected position is in output pixels with y up,
  // taken at the middle of the point. With 270 x 480 points on 540 x 960 pixels, (10, 20) becomes
  // (10.5 * 2, (480 - 20.5) * 2) = (21, 919).
  glm::ivec2 windowPoints;
  glm::ivec2 outputPixels;
  std::vector<Frame> frames;
};

TEST(MouseInputTest, TheLeftButtonIsTheTouchInScreenPixelsFromTheBottomLeft) {
  const std::vector<MouseCase> cases{
      {"press, drag and release",
       {540, 960},
       {540, 960},
       {{{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)}, true, {10.5f, 939.5f}},
        {{Motion(30, 40), Motion(50, 60)}, true, {50.5f, 899.5f}},
        {{Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60)}, false, {50.5f, 899.5f}}}},
      {"a window with twice the pixels of its points",
       {270, 480},
       {540, 960},
       {{{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)}, true, {21, 919}}}},
      {"other buttons are not the touch; moves still move the pointer",
       {540, 960},
       {540, 960},
       {{{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), Motion(7, 9)}, false, {7.5f, 950.5f}},
        {{Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 7, 9)}, false, {7.5f, 950.5f}}}},
      {"a click within one frame spans two",
       {540, 960},
       {540, 960},
       {{{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 959), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 959)},
         true,
         {0.5f, 0.5f}},
        {{}, false, {0.5f, 0.5f}}}},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto pointer = std::make_shared<engine::MousePointer>();
    desktop::MouseInput mouse(pointer);
    mouse.SetSizes(c.windowPoints, c.outputPixels);
    for (const Frame& frame : c.frames) {
      for (const SDL_Event& event : frame.events) EXPECT_TRUE(mouse.Handle(event));
      // Read once per frame, no more: the quick click relies on the first read still giving down
      // and the next one, with no new events, giving up.
      const engine::PointerSample sample = pointer->ReadFrame();
      EXPECT_EQ(sample.down, frame.down);
      EXPECT_FLOAT_EQ(sample.position.x, frame.position.x);
      EXPECT_FLOAT_EQ(sample.position.y, frame.position.y);
    }
  }
}

TEST(MouseInputTest, APressTheWindowLosesEndsWhereTheMouseWas) {
  auto pointer = std::make_shared<engine::MousePointer>();
  desktop::MouseInput mouse(pointer);
  mouse.SetSizes({100, 100}, {100, 100});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(mouse.Handle(key));

  mouse.ReleaseHeld();  // nothing held: nothing happens
  mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  mouse.Handle(Motion(20, 30));
  EXPECT_TRUE(mouse.held());
  EXPECT_TRUE(pointer->ReadFrame().down);
  mouse.ReleaseHeld();
  EXPECT_FALSE(mouse.held());
  const engine::PointerSample released = pointer->ReadFrame();
  EXPECT_FALSE(released.down);
  // The last motion decides, not the press at (10, 10): x is 20 + 0.5 and y is 100 - 30 - 0.5.
  EXPECT_EQ(released.position, glm::vec2(20.5f, 69.5f));
}

}  // namespace
