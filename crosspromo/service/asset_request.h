#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/utility/realtime_timer.h"

namespace Tessarin::CrossPromo {

class AdData;

// One remote file the asset prefetch fetches, keyed by its address. Stages, in order:
// Waiting (in the manager's priority queue) → Downloading → Downloaded (localUrl set), or
// Failed (waiting for its retry, then Waiting again). StopAllDownloads puts waiting and failed
// requests back to Idle; the next ask for the address queues it again.
struct AssetRequest {
  enum class State { Idle, Waiting, Downloading, Downloaded, Failed };

  std::string remoteUrl;
  std::string localUrl;     // set when the file has arrived
  bool isContent = false;   // content (true) or host page (false), as first asked for
  State state = State::Idle;
  int failures = 0;         // failed downloads so far, for the retry's back-off
  Utility::RealtimeTimer::Handle retry;  // the pending retry of a failed request
  // Every offer that asked for the address, in the order asked; an offer may appear twice.
  std::vector<std::weak_ptr<AdData>> elements;
};

}  // namespace Tessarin::CrossPromo
