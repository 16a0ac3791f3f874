#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "framework/utility/task.h"

namespace Tessarin::Utility {

// Completes a Task from the outside: a listener's answer, a time-out. The first outcome wins;
// later ones are ignored (Try* report false). Copies share one source; when the last copy goes
// without having completed the task, the task is abandoned (see Task). Safe from any thread.
template <class T>
class TaskCompletionSource {
 public:
  // A source with a pending task.
  TaskCompletionSource() : completer_(std::make_shared<Completer>()) {}

  // The task this source completes; every call gives a handle to the same task.
  Task<T> task() const { return Task<T>(completer_->state); }

  // Completes the task with a value or an error; false when it had completed already.
  bool TrySetResult(T value) const {
    return completer_->state->Complete(
        typename detail::TaskState<T>::Outcome(std::in_place_index<1>, std::move(value)));
  }
  bool TrySetException(std::exception_ptr error) const {
    return completer_->state->Complete(
        typename detail::TaskState<T>::Outcome(std::in_place_index<2>, std::move(error)));
  }

 private:
  struct Completer {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    ~Completer() { state->Abandon(); }
  };

  std::shared_ptr<Completer> completer_;
};

}  // namespace Tessarin::Utility
