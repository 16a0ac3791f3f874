#pragma once

#include <string>
#include <typeinfo>

namespace Tessarin {

// The C++ name of a type as written in code ("Tessarin::Config::Config").
std::string DemangledName(const std::type_info& type);

}  // namespace Tessarin
