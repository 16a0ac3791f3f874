#pragma once

#include <memory>
#include <source_location>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "framework/logging/message_args.h"
#include "framework/logging/severity.h"

namespace engine {
class Object;
}

namespace Tessarin {

namespace FilteredLogger {
class Logger;
class ILoggerOutputConfig;
}  // namespace FilteredLogger

// A format text of the *Format calls; it remembers where the call was written.
struct FormatText {
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  // The format and the call's place, taken implicitly from the text at the call.
  FormatText(const S& text, std::source_location site = std::source_location::current()) : text(text), site(site) {}

  std::string_view text;
  std::source_location site;
};

// The logging call of the framework and the modules above it. A line's categories are the
// dotted prefixes of the calling method's full name ("Tessarin.Config.ConfigTools.LoadConfig"),
// which the outputs filter on. A message is a text, any object with a text form, or a function
// that builds the text; functions and format arguments are evaluated only for lines some output
// shows. The logger is built on first use; lines logged while it is being built go to the
// engine console as they are.
class Log {
 public:
  // A line of that severity; `priority` is compared with each category's minimum priority and
  // `context` is the engine object the line is about (or null).
  template <class M>
  static void Info(const M& message, unsigned priority = 0, const engine::Object* context = nullptr,
                   std::source_location site = std::source_location::current()) {
    SendMessage(Severity::Info, priority, context, site, message);
  }
  template <class M>
  static void Warning(const M& message, unsigned priority = 0, const engine::Object* context = nullptr,
                      std::source_location site = std::source_location::current()) {
    SendMessage(Severity::Warning, priority, context, site, message);
  }
  template <class M>
  static void Error(const M& message, unsigned priority = 0, const engine::Object* context = nullptr,
                    std::source_location site = std::source_location::current()) {
    SendMessage(Severity::Error, priority, context, site, message);
  }

  // "{0}", "{1}", ... in the format stand for the arguments (see FormatComposite); a malformed
  // format (an unmatched brace, an index past the arguments) is logged as it stands.
  template <class... A>
  static void InfoFormat(FormatText format, const A&... arguments) {
    SendFormat(Severity::Info, 0, nullptr, format, arguments...);
  }
  template <class... A>
  static void InfoFormat(unsigned priority, FormatText format, const A&... arguments) {
    SendFormat(Severity::Info, priority, nullptr, format, arguments...);
  }
  template <class... A>
  static void InfoFormat(unsigned priority, const engine::Object* context, FormatText format, const A&... arguments) {
    SendFormat(Severity::Info, priority, context, format, arguments...);
  }
  template <class... A>
  static void WarningFormat(FormatText format, const A&... arguments) {
    SendFormat(Severity::Warning, 0, nullptr, format, arguments...);
  }
  template <class... A>
  static void WarningFormat(unsigned priority, FormatText format, const A&... arguments) {
    SendFormat(Severity::Warning, priority, nullptr, format, arguments...);
  }
  template <class... A>
  static void WarningFormat(unsigned priority, const engine::Object* context, FormatText format,
                            const A&... arguments) {
    SendFormat(Severity::Warning, priority, context, format, arguments...);
  }
  template <class... A>
  static void ErrorFormat(FormatText format, const A&... arguments) {
    SendFormat(Severity::Error, 0, nullptr, format, arguments...);
  }
  template <class... A>
  static void ErrorFormat(unsigned priority, FormatText format, const A&... arguments) {
    SendFormat(Severity::Error, priority, nullptr, format, arguments...);
  }
  template <class... A>
  static void ErrorFormat(unsigned priority, const engine::Object* context, FormatText format, const A&... arguments) {
    SendFormat(Severity::Error, priority, context, format, arguments...);
  }

  // Whether a line of the caller would be shown by some output (or by `config`'s output).
  static bool CanDisplayLog(Severity severity, std::source_location site = std::source_location::current()) {
    return CanDisplay(severity, 0, nullptr, site);
  }
  static bool CanDisplayLog(Severity severity, unsigned priority,
                            std::source_location site = std::source_location::current()) {
    return CanDisplay(severity, priority, nullptr, site);
  }
  static bool CanDisplayLog(Severity severity, unsigned priority, const FilteredLogger::ILoggerOutputConfig& config,
                            std::source_location site = std::source_location::current()) {
    return CanDisplay(severity, priority, &config, site);
  }

  // Adds or removes an output of the logger (built if needed); false while the logger is being
  // built, for a config already added or not added, the built-in one, or an output type that
  // cannot be made (logged as an error).
  static bool AddConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config);
  static bool RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config);

  // False until the logger has been built (and while it is being built).
  static bool IsCreated();

  // The logger, built on first use; null while it is being built (or while building is held
  // off on this thread).
  static std::shared_ptr<FilteredLogger::Logger> logger();
  // Puts `logger` in place of the current one and returns the previous one; null makes the
  // next use build a new logger. For tests and hosts that bring their own.
  static std::shared_ptr<FilteredLogger::Logger> UseLogger(std::shared_ptr<FilteredLogger::Logger> logger);

  // Through the logger when it exists, else straight to the engine console, without building
  // the logger. For code that runs before the logger may be built.
  static void WriteEarly(Severity severity, std::string_view message,
                         std::source_location site = std::source_location::current());

  // While one lives, this thread's lines go to the engine console instead of building the
  // logger (the configuration the logger is built from is being loaded on this thread).
  class CreationDeferral {
   public:
    CreationDeferral();
    ~CreationDeferral();
    CreationDeferral(const CreationDeferral&) = delete;
    CreationDeferral& operator=(const CreationDeferral&) = delete;
  };

  // The call under the others: through the logger, else (while it is being built) straight to
  // the engine console.
  static void Write(Severity severity, unsigned priority, const engine::Object* context,
                    const std::source_location& site, const FilteredLogger::MessageArgs& message);

 private:
  template <class M>
  static void SendMessage(Severity severity, unsigned priority, const engine::Object* context,
                          const std::source_location& site, const M& message) {
    using FilteredLogger::MessageArgs;
    if constexpr (std::is_pointer_v<M> && std::is_convertible_v<M, const char*>) {
      Write(severity, priority, context, site, MessageArgs(message ? std::string_view(message) : "null"));
    } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      Write(severity, priority, context, site, MessageArgs(std::string_view(message)));
    } else {
      Write(severity, priority, context, site, MessageArgs(&FilteredLogger::detail::RenderObject<M>, &message));
    }
  }

  template <class... A>
  static void SendFormat(Severity severity, unsigned priority, const engine::Object* context,
                         const FormatText& format, const A&... arguments) {
    const FilteredLogger::detail::FormatState<A...> state{format.text, std::tie(arguments...)};
    Write(severity, priority, context, format.site,
          FilteredLogger::MessageArgs(&FilteredLogger::detail::RenderFormat<A...>, &state));
  }

  static bool CanDisplay(Severity severity, unsigned priority, const FilteredLogger::ILoggerOutputConfig* config,
                         const std::source_location& site);
};

}  // namespace Tessarin
