/*
 * Keeps the simulated phone's state in a JSON file, so that decisions and identifiers survive a
 * restart. The constructor loads the file and fills in absent identifiers; afterwards state()
 * hands out copies, and each Update ends in Save. Load and Save take no lock and rely on the
 * caller holding the mutex.
 */
#include "platform/android/device/device_memory.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/debug.h"
#include "platform/storage/atomic_file.h"

namespace platform::android {

namespace {

// Names of the fields in the file; renaming one makes Load miss the stored value and use its
// default.
constexpr const char* kConsents = "consents";
constexpr const char* kAdvertisingId = "advertisingId";
constexpr const char* kAppInstanceId = "appInstanceId";

std::string RandomHex(std::size_t digits) {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (std::size_t i = 0; i < digits; ++i) text += "0123456789abcdef"[digit(source)];
  return text;
}

// A random (version 4) UUID text.
std::string RandomUuid() {
  std::string hex = RandomHex(32);
  // Index 12 opens the third group and holds the version; index 16 opens the fourth and holds the
  // variant, one of 8, 9, a or b. For example 'c' has code 99, and 99 % 4 = 3 picks 'b'.
  hex[12] = '4';
  hex[16] = "89ab"[hex[16] % 4];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace

DeviceMemory::DeviceMemory(std::filesystem::path folder) : path_(std::move(folder) / kFileName) {
  std::lock_guard lock(mutex_);
  Load();
  // Writes only when an identifier was absent, so a complete file is left untouched.
  if (state_.advertisingId.empty() || state_.appInstanceId.empty()) {
    if (state_.advertisingId.empty()) state_.advertisingId = RandomUuid();
    if (state_.appInstanceId.empty()) state_.appInstanceId = RandomHex(32);
    Save();
  }
}

RememberedState DeviceMemory::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void DeviceMemory::Load() {
  std::ifstream in(path_);
  if (!in) return;
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    // Filled separately, so a wrong type halfway through, such as a number for a consent, leaves
    // state_ as it was.
    RememberedState loaded;
    // Needs a name: items() refers to its object, and a temporary would be gone while the loop
    // runs.
    const nlohmann::json consents = json.value(kConsents, nlohmann::json::object());
    for (const auto& [templateId, granted] : consents.items()) {
      loaded.consents[templateId] = granted.get<bool>();
    }
    loaded.advertisingId = json.value(kAdvertisingId, "");
    loaded.appInstanceId = json.value(kAppInstanceId, "");
    state_ = std::move(loaded);
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError("Simulated device: " + path_.string() + " is not readable, starting afresh: " + e.what());
  }
}

void DeviceMemory::Save() const {
  nlohmann::json json;
  json[kConsents] = state_.consents;
  json[kAdvertisingId] = state_.advertisingId;
  json[kAppInstanceId] = state_.appInstanceId;
  const std::string text = json.dump(2) + "\n";

  WriteFileAtomically(path_, text);
}

}  // namespace platform::android
