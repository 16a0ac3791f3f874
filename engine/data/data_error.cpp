/*
 * Joins file, field path and message, as in "a.json: rewards[2].amount: too big", dropping an
 * empty path.
 */
#include "engine/data/data_error.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& fieldPath, const std::string& message) {
  std::string text = file;
  text.append(": ");
  if (!fieldPath.empty()) text.append(fieldPath).append(": ");
  return text.append(message);
}
}  // namespace

// The base is initialized before the members, so Compose reads both strings before they are moved.
DataError::DataError(std::string file, std::string fieldPath, const std::string& message)
    : AssetLoadError(Compose(file, fieldPath, message)), file_(std::move(file)), fieldPath_(std::move(fieldPath)) {}

}  // namespace engine
