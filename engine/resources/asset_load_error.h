#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A shipped asset exists but cannot be read: a corrupt image, a malformed description file.
class AssetLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
