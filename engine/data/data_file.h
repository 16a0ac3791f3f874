#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/data_fields.h"

namespace engine {

// Parses a JSON file; a missing, unreadable or malformed file throws a DataError naming it
// as `displayName`.
nlohmann::json ParseDataFile(const std::filesystem::path& file, const std::string& displayName);
// The same for text already read; a malformed text throws a DataError naming `displayName`
// and the field path where the reader stopped.
nlohmann::json ParseDataText(std::string_view text, const std::string& displayName);

// Reads a whole file as one declared type. References to other assets are read but not
// resolved: that takes a DataSet.
template <DataObject T>
T ReadDataFile(const std::filesystem::path& file, const std::string& displayName) {
  T value{};
  DataReadContext context(displayName);
  ReadDataValue(ParseDataFile(file, displayName), value, context);
  return value;
}

}  // namespace engine
