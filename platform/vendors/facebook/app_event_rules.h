#pragma once

#include <string>

#include "platform/vendors/facebook/facebook_sdk.h"

namespace platform::vendors {

// Why the Facebook SDK would refuse the app event or purchase; empty when it is fine.
std::string AppEventProblem(const std::string& name, const AppEventParameters& parameters);
std::string PurchaseProblem(const std::string& currency, const AppEventParameters& parameters);

}  // namespace platform::vendors
