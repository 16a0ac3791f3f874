#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/localization/localized_entry.h"
#include "framework/utility/semaphore.h"

namespace Tessarin::Localization {

// A text made of a main entry (a key or a raw format) and parameter entries, computed through
// the localization service: a key gives its translation filled with the parameters' values, a
// raw format is filled with them. Without a running application or without a localization
// service the text is the main key or raw string, unformatted. A format error is logged and the
// unformatted text shown.
//
// Every change marks the text dirty (BecameDirty) and recomputes it at once (ValueUpdated),
// unless a batch edit is open: then the last EndBatchEdit recomputes it once. Entries and
// parameter lists handed in are used as they are, not copied. Main thread only.
class LocalizedText {
 public:
  using EntryList = std::vector<LocalizedEntry>;

  static constexpr const char* NegativeIndexError = "Index has to be greater than 0";
  static constexpr const char* FormatError =
      "Incorrect parameters count ({0}) in LocalizedText using localized string key \"{1}\". FormatException "
      "message: {2}";

  // An empty key entry, a key or raw text (`isKey`), or the given entry, each with the given
  // parameter list or an empty one; null pointers count as empty.
  LocalizedText();
  explicit LocalizedText(std::string key);
  LocalizedText(std::string text, bool isKey);
  LocalizedText(std::string key, std::shared_ptr<EntryList> parameters);
  LocalizedText(std::string text, bool isKey, std::shared_ptr<EntryList> parameters);
  explicit LocalizedText(std::shared_ptr<LocalizedEntry> entry);
  LocalizedText(std::shared_ptr<LocalizedEntry> entry, std::shared_ptr<EntryList> parameters);
  LocalizedText(const LocalizedText&) = delete;
  LocalizedText& operator=(const LocalizedText&) = delete;

  // The text, recomputed first when dirty.
  const std::string& Value();
  // The last computed text, without recomputing.
  const std::string& ToString() const { return value_; }
  // The values of the parameter entries, in order.
  std::vector<std::string> Parameters() const;

  // The entries as handed in, and whether the text waits for a recomputation.
  const LocalizedEntry& localizedEntry() const { return *localizedEntry_; }
  const EntryList& localizedTextParams() const { return *localizedTextParams_; }
  bool isDirty() const { return isDirty_; }

  // The main entry becomes a key (or a raw text); the text is recomputed as the class says.
  void SetLocalizedStringKey(const std::string& key);
  // Former name of SetLocalizedStringKey.
  void SetLocaleKey(const std::string& key) { SetLocalizedStringKey(key); }
  void SetRawString(const std::string& text);
  // Parameter `index` becomes a key entry; past the end the list first grows with key entries
  // without a key. A negative index is an ArgumentException handed to Exceptions::Throw, and
  // nothing changes.
  void SetLocalizedStringParameter(int index, const std::string& key);
  // Former name of SetLocalizedStringParameter.
  void SetLocaleKeyParameter(int index, const std::string& key) { SetLocalizedStringParameter(index, key); }
  // As SetLocalizedStringParameter, with a raw entry.
  void SetRawStringParameter(int index, const std::string& text);

  // Marks the text dirty and recomputes it unless a batch edit is open.
  void MarkDirty();
  // Opens a batch edit; batch edits nest.
  void BeginBatchEdit() { batchEditingSemaphore_.Raise(); }
  // Ending a batch edit that was never begun hands an error to Exceptions::Throw.
  void EndBatchEdit();

  // BecameDirty is raised by every change, ValueUpdated after each recomputation.
  engine::Event<>& BecameDirty() { return becameDirty_; }
  engine::Event<>& ValueUpdated() { return valueUpdated_; }

 private:
  void SetParameterValue(int index, const std::string& text, bool isKey);
  void UpdateValue();

  std::shared_ptr<LocalizedEntry> localizedEntry_;
  std::shared_ptr<EntryList> localizedTextParams_;
  bool isDirty_ = true;  // set by every change, cleared by UpdateValue
  Utility::Semaphore batchEditingSemaphore_;
  std::string value_;
  engine::Event<> becameDirty_;
  engine::Event<> valueUpdated_;
};

}  // namespace Tessarin::Localization
