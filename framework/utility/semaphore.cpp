/*
 * Fires an event only when the count leaves or returns to zero, so nested raises and releases
 * between those edges stay silent.
 */
#include "framework/utility/semaphore.h"

#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin::Utility {

void Semaphore::Raise() {
  if (++value_ == 1) locked_.Invoke();
}

void Semaphore::Release() {
  if (value_ == 0) {
    Exceptions::Throw(InvalidOperationException("Semaphore exception: Value is 0 when trying to release"));
    return;
  }
  if (--value_ == 0) unlocked_.Invoke();
}

}  // namespace Tessarin::Utility
