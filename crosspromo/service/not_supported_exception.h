#pragma once

#include <stdexcept>

namespace Tessarin::CrossPromo {

// A call that the object does not offer, such as the plain Show of an ad that needs a place
// to be shown in.
class NotSupportedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A reference that had to be there and is not, such as a configuration node.
class NullReferenceException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Tessarin::CrossPromo
