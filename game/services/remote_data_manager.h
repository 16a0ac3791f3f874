#pragma once

#include <memory>
#include <string>

#include "game/services/remote_parameter_source.h"

namespace Halvork {

// The game's door to its remote parameters: the framework's remote-configuration service,
// looked up at every read. Nothing is cached.
class RemoteDataManager {
 public:
  // The value of `key` in the loaded remote configuration; "" when there is no
  // remote-configuration service, it has not loaded yet, or it does not hold the key.
  static std::string GetRemoteParameter(const std::string& key);

  // Reads from `source` in place of the remote-configuration service (tests); null goes back
  // to the service.
  static void UseSource(std::shared_ptr<const RemoteParameterSource> source);
};

}  // namespace Halvork
