#pragma once

#include <string>

#include "engine/resources/asset_load_error.h"

namespace engine {

// A data file that cannot be read as its asset type says: the message names the file and
// the path of the field (such as "rewards[2].amount"), when there is one.
class DataError : public AssetLoadError {
 public:
  // The file as shown to people and the field path (empty at the top level).
  DataError(std::string file, std::string fieldPath, const std::string& message);
  const std::string& file() const { return file_; }
  const std::string& fieldPath() const { return fieldPath_; }

 private:
  std::string file_;
  std::string fieldPath_;
};

}  // namespace engine
