#pragma once

#include <string_view>

namespace Tessarin::Utility {

// Named points between the steps of a multi-step file update (a download: data flushed, data
// renamed, data placed, side file written). Tests stop a process at each of them to show that a
// kill at any step leaves files that the next start can clean or use. Reach does nothing, at
// the cost of one atomic load, until a handler is set.
class StepPoints {
 public:
  using Handler = void (*)(std::string_view point);

  // Installs the handler for every later Reach (nullptr: none), from any thread.
  static void SetHandler(Handler handler);
  // Calls the handler, when there is one, with the point's name.
  static void Reach(std::string_view point);
};

}  // namespace Tessarin::Utility
