#pragma once

namespace Vexta {

// The store review prompt of the other phone platform; on Android it does nothing (the game's
// rating prompt asks the in-app review service itself).
class IOSReviewController {
 public:
  // Does nothing on Android.
  static void RequestReview() {}
};

}  // namespace Vexta
