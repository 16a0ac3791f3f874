/*
 * Keeps the reader's place as a stack of path segments: Field and Index push one, and the Scope
 * they return pops it when destroyed, so scopes must end in reverse order. Failures and recorded
 * references both take their path from that stack.
 */
#include "engine/data/data_read_context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/data/data_error.h"

namespace engine {

std::string DataReadContext::fieldPath() const {
  std::string path;
  for (const std::string& segment : segments_) {
    if (!path.empty() && !segment.starts_with('[')) path += '.';
    path += segment;
  }
  return path;
}

void DataReadContext::Fail(const std::string& message) const { throw DataError(file_, fieldPath(), message); }

DataReadContext::Scope DataReadContext::Field(std::string_view name) {
  segments_.emplace_back(name);
  return Scope(*this);
}

DataReadContext::Scope DataReadContext::Index(std::size_t index) {
  std::string segment(1, '[');
  segment.append(std::to_string(index)).push_back(']');
  segments_.push_back(std::move(segment));
  return Scope(*this);
}

void DataReadContext::AddReference(AssetRefBase& ref, std::type_index type, std::string typeName) {
  // The path is joined now because the scopes behind it are gone by the time DataSet::Resolve
  // reports a missing target.
  references_.push_back({&ref, type, std::move(typeName), file_, fieldPath()});
}

std::string DataTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace engine
