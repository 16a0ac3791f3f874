#pragma once

#include <optional>
#include <string>

namespace Halvork {

// Where the game's remote parameters are read from.
class RemoteParameterSource {
 public:
  virtual ~RemoteParameterSource() = default;
  // The value of `key` once the remote configuration has loaded and holds the key; nothing
  // otherwise.
  virtual std::optional<std::string> Find(const std::string& key) const = 0;
};

}  // namespace Halvork
