#pragma once

#include <string>

namespace engine {

// Base of designer data types that live in files of their own: levels, items, skins. An
// asset's id is its file's name without the extension; other assets refer to it by that id.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // Set by the DataSet that read it; empty for an asset made in code.
  const std::string& id() const { return id_; }
  // The file it was read from, relative to the content folder.
  const std::string& file() const { return file_; }

 private:
  friend class DataSet;
  std::string id_;
  std::string file_;
};

}  // namespace engine
