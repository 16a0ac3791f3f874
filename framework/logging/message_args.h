#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "framework/utility/composite_format.h"
#include "framework/utility/to_text.h"

namespace Tessarin::FilteredLogger {

// A line's text, made only when an output shows the line: a plain text, or a renderer over
// state that lives on the caller's stack for the duration of the logging call.
class MessageArgs {
 public:
  using Renderer = std::string (*)(const void* state);

  // A plain text, or a renderer with its state; both must outlive the logging call.
  explicit MessageArgs(std::string_view text) : text_(text) {}
  MessageArgs(Renderer render, const void* state) : render_(render), state_(state) {}

  // The line's text; a renderer's exception reaches the caller of the logging call.
  std::string Render() const { return render_ ? render_(state_) : std::string(text_); }

 private:
  std::string_view text_;
  Renderer render_ = nullptr;
  const void* state_ = nullptr;
};

namespace detail {

template <class... A>
struct FormatState {
  std::string_view format;
  std::tuple<const A&...> arguments;
};

template <class Tuple, std::size_t... I>
std::string ArgumentText(const Tuple& arguments, std::size_t index, std::index_sequence<I...>) {
  std::string text;
  ((I == index ? (text = ToText(std::get<I>(arguments)), 0) : 0), ...);
  return text;
}

template <class... A>
std::string RenderFormat(const void* state) {
  const auto& s = *static_cast<const FormatState<A...>*>(state);
  return FormatComposite(s.format, sizeof...(A), [&](std::size_t index) {
    return ArgumentText(s.arguments, index, std::index_sequence_for<A...>{});
  });
}

template <class M>
std::string RenderObject(const void* state) {
  const M& message = *static_cast<const M*>(state);
  if constexpr (std::is_invocable_v<const M&>) {
    return ToText(message());
  } else {
    return ToText(message);
  }
}

}  // namespace detail

}  // namespace Tessarin::FilteredLogger
