#pragma once

namespace engine {

// Easing curves. Each maps a tween's linear progress in [0, 1] to the share of the change
// it shows: 0 at the start, 1 at the end; Back and Elastic overshoot on the way.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased value of `progress`, which is clamped to [0, 1]; exactly 0 and 1 at the ends.
float ApplyEase(Ease ease, float progress);

}  // namespace engine
