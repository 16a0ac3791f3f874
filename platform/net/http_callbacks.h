#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/net/http_response.h"

namespace platform {

// Receives a request's one outcome, on the client's worker thread.
using HttpCompletion = std::function<void(HttpResponse)>;

// Body bytes received so far and, when the server said, how many there are in all. Called on
// the client's worker thread, only when bytes arrived.
using HttpProgress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

}  // namespace platform
