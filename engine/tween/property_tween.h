#pragma once

#include <functional>
#include <utility>

#include "engine/core/exception_boundary.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_math.h"

namespace engine::tween_detail {

// A tween of one value read and written through a getter and a setter. The start is read
// when the tween starts; the end is the given value, or the start plus the given value when
// the tween is relative (always, for tweens whose given value is an offset).
template <class T>
class PropertyTween : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  // Both calls must stay valid while the tween lives; a getter that throws is logged and the
  // start reads as T's default.
  PropertyTween(Getter get, Setter set, T given, double duration, bool givenIsOffset = false)
      : TweenCore(duration), get_(std::move(get)), set_(std::move(set)), given_(given), givenIsOffset_(givenIsOffset) {}

 protected:
  void Capture() override {
    CallGuarded([&] { original_ = get_(); });
  }

  void Resolve() override {
    const T far = timing.relative || givenIsOffset_ ? TweenMath<T>::Offset(original_, given_) : given_;
    start_ = timing.inverted ? far : original_;
    end_ = timing.inverted ? original_ : far;
  }

  void Render(std::int64_t loop, double progress, bool, bool) override {
    if (!TargetsAlive()) {
      KillNow();
      return;
    }
    T from = start_;
    T to = end_;
    if (timing.loopMode == LoopMode::Incremental && loop > 0) {
      const T change = TweenMath<T>::Change(start_, end_);
      from = TweenMath<T>::Repeat(start_, change, loop);
      to = TweenMath<T>::Repeat(end_, change, loop);
    }
    const T value = Interpolate(from, to, static_cast<float>(progress));
    CallGuarded([&] { set_(value); });
  }

  virtual T Interpolate(const T& from, const T& to, float progress) const {
    return TweenMath<T>::Lerp(from, to, progress);
  }

  const T& original() const { return original_; }

 private:
  Getter get_;
  Setter set_;
  T given_;
  T original_{};
  T start_{};
  T end_{};
  bool givenIsOffset_;
};

}  // namespace engine::tween_detail
