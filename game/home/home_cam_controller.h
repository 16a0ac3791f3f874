#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/tools/touch_input.h"

// The home camera: the board view over the game board, or the room view in front of one
// shelf (or over the whole room), sliding from shelf to shelf. Taps on a room box go to the
// box; a swipe in the room goes one shelf left or right per touch. One per home scene.
class HomeCamController : public engine::Behaviour {
 public:
  static constexpr float kRoomFieldOfView = 50;
  static constexpr float kBoardFieldOfView = 60;
  static constexpr float kSlideSeconds = 1;
  // Screen pixels a finger must move in one frame to count as a swipe.
  static constexpr float kSwipeThreshold = 20;
  // The won-level count at which the room opens by itself once.
  static constexpr int kFirstRoomLevel = 3;

  static inline engine::Ref<HomeCamController> Instance;

  // One anchor per shelf, left to right (kept apart from the overview anchor, so no shelf index
  // ever reads past the shelves).
  std::vector<engine::Ref<engine::Transform>> roomCamPosList;
  // The anchor over the whole room, used when no shelf has an item to place.
  engine::Ref<engine::Transform> roomOverviewCamPos;
  engine::Ref<engine::GameObject> gameBoard;
  engine::Ref<engine::Transform> boardCamPos;
  // The neutral anchor the camera passes through while it moves between shelves.
  engine::Ref<engine::Transform> cameraParent;
  engine::Ref<engine::Camera> camera;
  bool canSlide = false;
  bool buttonLock = false;
  bool isRoomActive = false;
  bool isFirstEnter = false;

  // Room view (true) or board view (false). Ignored while the room panel's buttons are locked;
  // the board view also while the room-box hint is due.
  void ChangeCamPos(bool isRoom);
  // Slides the camera to a shelf's anchor over 1 s.
  void LookRoomCamPos(int shelfIndex);

  void Awake() override;
  void Start() override;

 private:
  // The shelf's anchor, or the overview anchor for an index that names no shelf.
  engine::Transform* Anchor(int shelfIndex) const;
  void EnterRoom();
  void EnterBoard();
  void ShelfReached();
  void Snap(engine::Transform* anchor, float fieldOfView);
  void OnTouchBegan(const FeskTools::TouchInput& touch);
  void OnTouchMoved(const FeskTools::TouchInput& touch);

  engine::Subscription began_, moved_, ended_;
};
