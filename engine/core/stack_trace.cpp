/*
 * Turns the calling thread's return addresses into text, demangling C++ names where the symbol
 * text holds one.
 */
#include "engine/core/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// backtrace_symbols gives "module(mangled+0xoff) [addr]"; show the demangled name when there is one.
std::string Describe(const char* symbol) {
  std::string line = symbol;
  const auto open = line.find('(');
  const auto plus = line.find('+', open);
  // A frame without a name, such as "app(+0x1a) [0x4f]", has '+' right after '(' and is kept
  // whole.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  // The demangled text comes from malloc, so free releases it; plain C names fail and keep the raw
  // line.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  if (status != 0 || !demangled) return line;
  return demangled.get();
}

}  // namespace

std::string CaptureStackTrace(int skip) {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // The strings live in the same malloced block as the array, so one free covers both.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string trace;
  if (!symbols) return trace;
  for (int i = skip; i < count; ++i) {
    trace += Describe(symbols.get()[i]);
    trace += '\n';
  }
  return trace;
}

}  // namespace engine
