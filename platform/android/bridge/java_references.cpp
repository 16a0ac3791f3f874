/*
 * Counts open references in one process-wide atomic, so handles on different threads can change it
 * without a lock.
 */
#include "platform/android/bridge/java_references.h"

#include <atomic>

namespace platform::android {

namespace {
std::atomic<std::int64_t> openReferences{0};
}  // namespace

std::int64_t JavaReferences::open() { return openReferences.load(); }
void JavaReferences::Opened() { ++openReferences; }
void JavaReferences::Released() { --openReferences; }

}  // namespace platform::android
