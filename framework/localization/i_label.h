#pragma once

#include <string>
#include <vector>

namespace Tessarin::Localization {

// The calls that set what a localized label shows: a translation key or a given text, each
// with format parameters. Parameter forms replace the first parameters (appending where the
// list is shorter) and keep the rest.
class ILabel {
 public:
  virtual ~ILabel() = default;

  // Translated mode with this key.
  virtual void SetText(const std::string& key) = 0;
  virtual void SetText(const std::string& key, const std::vector<std::string>& parameters) = 0;
  virtual void SetText(const std::string& key, const std::string& p1) = 0;
  virtual void SetText(const std::string& key, const std::string& p1, const std::string& p2) = 0;
  virtual void SetText(const std::string& key, const std::string& p1, const std::string& p2, const std::string& p3) = 0;
  // Given-text mode with this text (itself a format when there are parameters).
  virtual void SetTextDirectly(const std::string& text) = 0;
  virtual void SetTextDirectly(const std::string& text, const std::vector<std::string>& parameters) = 0;
  virtual void SetTextDirectly(const std::string& text, const std::string& p1) = 0;
  virtual void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2) = 0;
  virtual void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2,
                               const std::string& p3) = 0;
  // Parameter `index`; past the end the list first grows with empty texts. A negative index is
  // an ArgumentException handed to Exceptions::Throw, and nothing changes.
  virtual void SetParameter(int index, const std::string& value) = 0;
  virtual void SetParameters(const std::vector<std::string>& parameters) = 0;
  virtual void SetParameters(const std::string& p1) = 0;
  virtual void SetParameters(const std::string& p1, const std::string& p2) = 0;
  virtual void SetParameters(const std::string& p1, const std::string& p2, const std::string& p3) = 0;
};

}  // namespace Tessarin::Localization
