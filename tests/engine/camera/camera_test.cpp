/*
 * Checks how a camera converts between world, viewport and screen points, which camera main()
 * picks, and which settings the camera refuses. Every test builds its cameras through the
 * fixture's MakeCamera and works on the 1080 by 1920 screen the expected numbers assume, until one
 * test changes the resolution. Screen points carry pixels in x and y and the distance along the
 * camera's view direction in z. The main() tests alternate a change with a query, so the order of
 * their lines is part of what they check.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/screen/screen.h"
#include "tests/support/engine_fixture.h"

using engine::Camera;
using engine::GameObject;

namespace {

// Compares component by component, so one eps covers pixels in x and y as well as world units in z
// when screen points are passed. A NaN component fails the comparison.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float eps) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(got, want, eps)))
      << "got " << got.x << "," << got.y << "," << got.z << " want " << want.x << "," << want.y << "," << want.z;
}

class CameraTest : public testing_support::EngineTest {
 protected:
  // The tag and the pose are set before the camera is added, so the component joins an object that
  // is already set up. The default tag makes the camera a candidate for main().
  Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler, const char* tag = Camera::kMainCameraTag) {
    GameObject* go = GameObject::Create("camera");
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    engine::Rect viewport;
  };
  const Case cases[] = {
      {"perspective", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
      {"perspective turned", false, {3, 8, -12}, {25, 140, 10}, {0, 0, 1, 1}},
      {"perspective half viewport", false, {1, 2, 3}, {-10, 30, 0}, {0.5f, 0, 0.5f, 1}},
      {"orthographic", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
      {"orthographic turned", true, {-4, 20, 5}, {60, 200, -15}, {0.1f, 0.2f, 0.8f, 0.5f}},
  };
  // The points are full-screen pixels even for the cases with a smaller viewport, so some fall
  // outside it. The conversions must extend past the viewport's edges instead of clamping, or
  // those points would not come back.
  const glm::vec3 screenPoints[] = {{540, 960, 10}, {0, 0, 1}, {1080, 1920, 55}, {123.5f, 1700, 3.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = MakeCamera(c.position, c.euler);
    camera->SetOrthographic(c.orthographic);
    camera->SetRect(c.viewport);
    for (const glm::vec3& screen : screenPoints) {
      const glm::vec3 world = camera->ScreenToWorldPoint(screen);
      ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
      ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), screen, 2e-2f);
      // The ray through the screen point passes through the world point.
      const engine::Ray ray = camera->ScreenPointToRay(screen);
      // Rays start on the near plane, so this difference points along the ray only for depths
      // beyond that plane. The smallest depth used is 1.
      const glm::vec3 toPoint = world - ray.origin;
      ExpectNear(glm::normalize(toPoint), ray.direction, 1e-3f);
    }
    // Destruction waits for the end of the frame, so the Step is needed to remove this case's
    // camera before the next is made.
    engine::Destroy(camera->gameObject());
    Step();
  }
}

TEST_F(CameraTest, ProjectsWithLeftHandedAxesAndABottomLeftScreenOrigin) {
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera->SetFieldOfView(90);  // half height at distance d is d
  const float aspect = 1080.0f / 1920.0f;
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-2f);
  // At depth 10 the half height is 10 and the half width is 10 * 0.5625 = 5.625, so this point
  // lies on the top right corner of the view.
  ExpectNear(camera->WorldToScreenPoint({10 * aspect, 10, 10}), {1080, 1920, 10}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({-10 * aspect, -10, 10}), {0, 0, 10}, 1e-2f);
  // Height 5 out of a half height of 10 gives 0.5 + 5 / 20 = 0.75. The z stays a distance and is
  // not scaled to 0..1.
  ExpectNear(camera->WorldToViewportPoint({0, 5, 10}), {0.5f, 0.75f, 10}, 1e-5f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";
  const engine::Ray centre = camera->ScreenPointToRay(glm::vec2(540, 960));
  ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
  ExpectNear(centre.origin, {0, 0, camera->nearClipPlane()}, 1e-5f);

  // Turned 90 degrees about Y it looks along +X, with -Z on its right.
  camera->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {540, 960, 10}, 1e-2f);
  EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 540);

  camera->SetOrthographic(true);
  // The orthographic size is half the view's height in world units: 5 up reaches the top edge, and
  // 5 * 0.5625 = 2.8125 across reaches the side, whatever the depth.
  camera->SetOrthographicSize(5);
  camera->transform()->SetEulerAngles({0, 0, 0});
  ExpectNear(camera->WorldToScreenPoint({5 * aspect, 5, 42}), {1080, 1920, 42}, 1e-2f);
  ExpectNear(camera->ScreenPointToRay(glm::vec2(0, 0)).direction, {0, 0, 1}, 1e-6f);
  ExpectNear(camera->ScreenToWorldPoint({540, 1920, 7}), {0, 5, 7}, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera({}, {}, "Untagged");
  Camera* first = MakeCamera({}, {});
  Camera* second = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), first);
  // Two ways of dropping out are tried: here the whole object is switched off, below only the
  // camera component.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Each change comes after main() has answered, so an answer kept from before the change shows.
TEST_F(CameraTest, MainFollowsCamerasBeingMadeDestroyedSwitchedAndRetagged) {
  // Made before the other camera's object but given its own camera after it, so that object order
  // and camera order disagree.
  GameObject* early = GameObject::Create("early");
  Camera* later = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), later);

  Camera* first = early->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), later) << "an untagged object's camera is passed over";
  early->SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), first) << "re-tagged, the camera made later on an earlier object comes first";
  Camera* second = early->AddComponent<Camera>();
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second) << "a second camera on one object follows the first";
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first) << "enabled again";

  engine::Destroy(first);
  EXPECT_EQ(Camera::main(), first) << "a destroy waits for the frame's end";
  Step();
  EXPECT_EQ(Camera::main(), second);
  early->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), later) << "re-tagged away";
  // Tagged back first so that the camera left on this object is main again. Otherwise `later`
  // would already be the answer and the destroy would show nothing.
  early->SetTag(Camera::kMainCameraTag);
  engine::DestroyImmediate(early);
  EXPECT_EQ(Camera::main(), later) << "destroyed with its object";

  GameObject* parent = GameObject::Create("parent");
  later->transform()->SetParent(parent->transform(), false);
  parent->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "a parent switched off hides the camera";
  parent->SetActive(true);
  EXPECT_EQ(Camera::main(), later);
}

TEST_F(CameraTest, AspectFollowsTheScreenAndBadSettingsAreRefused) {
  Camera* camera = MakeCamera({}, {});
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  // The left half of a 1920 by 1080 screen is 960 by 1080 pixels, so the aspect comes from the
  // viewport's pixels and not from the whole screen.
  engine::Screen::SetResolution(1920, 1080);
  camera->SetRect({0, 0, 0.5f, 1});
  EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
  EXPECT_EQ(camera->pixelRect(), engine::Rect(0, 0, 960, 1080));

  EXPECT_THROW(camera->SetFieldOfView(0), std::invalid_argument);
  EXPECT_THROW(camera->SetFieldOfView(180), std::invalid_argument);
  EXPECT_THROW(camera->SetOrthographicSize(0), std::invalid_argument);
  EXPECT_THROW(camera->SetClipPlanes(0, 10), std::invalid_argument);
  // A far plane equal to the near plane is refused too, since the view would have no depth.
  EXPECT_THROW(camera->SetFarClipPlane(camera->nearClipPlane()), std::invalid_argument);
  // Still the value from before the two refused calls, so a throwing setter leaves the camera
  // unchanged.
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
}

}  // namespace
