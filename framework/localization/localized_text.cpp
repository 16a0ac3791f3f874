#include "framework/localization/localized_text.h"

#include "engine/core/application.h"
#include "framework/core/core.h"
#include "framework/localization/i_localization_service.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin::Localization {

LocalizedText::LocalizedText() : LocalizedText(std::make_shared<LocalizedEntry>()) {}

LocalizedText::LocalizedText(std::string key) : LocalizedText(std::make_shared<LocalizedEntry>(std::move(key))) {}

LocalizedText::LocalizedText(std::string text, bool isKey)
    : LocalizedText(std::make_shared<LocalizedEntry>(std::move(text), isKey)) {}

LocalizedText::LocalizedText(std::string key, std::shared_ptr<EntryList> parameters)
    : LocalizedText(std::make_shared<LocalizedEntry>(std::move(key)), std::move(parameters)) {}

LocalizedText::LocalizedText(std::string text, bool isKey, std::shared_ptr<EntryList> parameters)
    : LocalizedText(std::make_shared<LocalizedEntry>(std::move(text), isKey), std::move(parameters)) {}

LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry)
    : LocalizedText(std::move(entry), std::make_shared<EntryList>()) {}

LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry, std::shared_ptr<EntryList> parameters)
    : localizedEntry_(entry ? std::move(entry) : std::make_shared<LocalizedEntry>()),
      localizedTextParams_(parameters ? std::move(parameters) : std::make_shared<EntryList>()) {}

const std::string& LocalizedText::Value() {
  if (isDirty_) UpdateValue();
  return value_;
}

std::vector<std::string> LocalizedText::Parameters() const {
  std::vector<std::string> values;
  values.reserve(localizedTextParams_->size());
  for (const LocalizedEntry& entry : *localizedTextParams_) values.push_back(entry.Value());
  return values;
}

void LocalizedText::SetLocalizedStringKey(const std::string& key) {
  localizedEntry_->isValueLocalizedStringKey = true;
  localizedEntry_->localizedStringKey = key;
  MarkDirty();
}

void LocalizedText::SetRawString(const std::string& text) {
  localizedEntry_->isValueLocalizedStringKey = false;
  localizedEntry_->rawString = text;
  MarkDirty();
}

void LocalizedText::SetLocalizedStringParameter(int index, const std::string& key) {
  SetParameterValue(index, key, true);
}

void LocalizedText::SetRawStringParameter(int index, const std::string& text) { SetParameterValue(index, text, false); }

void LocalizedText::SetParameterValue(int index, const std::string& text, bool isKey) {
  if (index < 0) {
    Utility::Exceptions::Throw(ArgumentException(NegativeIndexError, "index"));
    return;
  }
  EntryList& parameters = *localizedTextParams_;
  const auto at = static_cast<std::size_t>(index);
  if (at < parameters.size()) {
    parameters[at].isValueLocalizedStringKey = isKey;
    (isKey ? parameters[at].localizedStringKey : parameters[at].rawString) = text;
  } else {
    parameters.resize(at);
    parameters.emplace_back(text, isKey);
  }
  MarkDirty();
}

void LocalizedText::MarkDirty() {
  isDirty_ = true;
  becameDirty_.Invoke();
  if (batchEditingSemaphore_.IsUnlocked()) UpdateValue();
}

void LocalizedText::EndBatchEdit() {
  batchEditingSemaphore_.Release();
  if (batchEditingSemaphore_.IsUnlocked() && isDirty_) UpdateValue();
}

void LocalizedText::UpdateValue() {
  const LocalizedEntry& entry = *localizedEntry_;
  const bool isKey = entry.isValueLocalizedStringKey;
  const auto service = ::engine::Application::isPlaying() ? Core::Localization() : nullptr;
  std::string result;
  if (!service) {
    result = isKey ? entry.localizedStringKey : entry.rawString;
  } else if (!localizedTextParams_->empty()) {
    const std::vector<std::string> texts = Parameters();
    const std::vector<FormatArgument> arguments(texts.begin(), texts.end());
    try {
      result = isKey ? service->GetStringFormat(entry.localizedStringKey, arguments)
                     : FormatString(entry.rawString, arguments);
    } catch (const FormatException& error) {
      Log::ErrorFormat(FormatError, texts.size(), entry.localizedStringKey, error.what());
      result = isKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
    }
  } else {
    result = isKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
  }
  isDirty_ = false;
  value_ = std::move(result);
  valueUpdated_.Invoke();
}

}  // namespace Tessarin::Localization
