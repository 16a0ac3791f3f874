#pragma once

// Included by a vendor's own .cpp only, followed by the explicit instantiation
// `template class VendorLocator<TheInterface>;`.

#include <mutex>
#include <utility>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

namespace detail {
template <class Interface>
struct VendorSlot {
  std::mutex mutex;
  std::shared_ptr<Interface> current;

  static VendorSlot& Get() {
    static VendorSlot slot;
    return slot;
  }
};
}  // namespace detail

template <class Interface>
Interface& VendorLocator<Interface>::Current() {
  auto& slot = detail::VendorSlot<Interface>::Get();
  std::lock_guard lock(slot.mutex);
  if (!slot.current) slot.current = MakeDefaultVendor<Interface>();
  return *slot.current;
}

template <class Interface>
void VendorLocator<Interface>::Install(std::shared_ptr<Interface> implementation) {
  auto& slot = detail::VendorSlot<Interface>::Get();
  std::shared_ptr<Interface> previous;  // released after the lock
  std::lock_guard lock(slot.mutex);
  previous = std::exchange(slot.current, std::move(implementation));
}

}  // namespace platform::vendors
