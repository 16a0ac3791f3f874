/*
 * Loads a file's whole text and parses it into a JSON tree, turning read and syntax failures alike
 * into a DataError with an empty field path, as neither belongs to one field.
 */
#include "engine/data/data_file.h"

#include "engine/data/data_error.h"
#include "engine/resources/content_files.h"

namespace engine {

nlohmann::json ParseDataFile(const std::filesystem::path& file, const std::string& displayName) {
  const auto text = ReadWholeFile(file);
  if (!text) throw DataError(displayName, "", "cannot read the file");
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(displayName, "", std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace engine
