#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/asset_ref.h"

namespace engine {

// An asset reference found while reading, with where it was found.
struct PendingReference {
  AssetRefBase* ref;
  std::type_index type;
  std::string typeName;
  std::string file;
  std::string fieldPath;
};

// Where the reader is (the file and the field path within it) and the references it found.
class DataReadContext {
 public:
  // A reader of the file named `file` in messages, at its top level.
  explicit DataReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // Field names joined by '.', list positions as "[i]": "rewards[2].amount".
  std::string fieldPath() const;
  // Throws a DataError at the current place.
  [[noreturn]] void Fail(const std::string& message) const;

  // One step into the field path, taken off again when the scope ends; keep scopes nested.
  class Scope {
   public:
    explicit Scope(DataReadContext& context) : context_(context) {}
    ~Scope() { context_.segments_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DataReadContext& context_;
  };
  // Enters a named field or a list position for as long as the returned scope lives.
  [[nodiscard]] Scope Field(std::string_view name);
  [[nodiscard]] Scope Index(std::size_t index);

  // Notes a reference at the current place; `ref` must live until the data set resolves it.
  void AddReference(AssetRefBase& ref, std::type_index type, std::string typeName);
  // The references noted so far, leaving none.
  std::vector<PendingReference> TakeReferences() { return std::move(references_); }

 private:
  std::string file_;
  std::vector<std::string> segments_;
  std::vector<PendingReference> references_;
};

// A readable name for a C++ type in messages: "Level" for game::Level.
std::string DataTypeName(const std::type_info& type);

}  // namespace engine
