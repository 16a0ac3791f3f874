#pragma once

#include <string>
#include <vector>

namespace headless {

// What the headless players see of the ads side of a run: the ads shown since they last
// looked, one line each, and a moment for the ads side to answer what it was asked.
class AdsSide {
 public:
  virtual ~AdsSide() = default;

  // The ads that ended since the last call, in order, one line each.
  virtual std::vector<std::string> TakeShown() = 0;
  // Gives the ads side a turn between frames; an ads side that answers by itself does nothing.
  virtual void Answer() {}
};

}  // namespace headless
