#pragma once

#include <set>
#include <string>

namespace desktop {

// Logs each distinct problem of drawing once as an engine warning, so a fault that repeats
// every frame does not flood the console.
class WarnOnce {
 public:
  // Logs "Display: " and the message as a warning the first time this message comes.
  void operator()(const std::string& message);

 private:
  std::set<std::string> seen_;
};

}  // namespace desktop
