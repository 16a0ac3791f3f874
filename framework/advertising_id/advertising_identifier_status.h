#pragma once

#include <optional>
#include <string>

namespace Tessarin::Advertisements {

// What the older advertisements service reports about the advertising identifier.
class IAdvertisingIdentifierStatus {
 public:
  virtual ~IAdvertisingIdentifierStatus() = default;
  // Whether the device has an advertising identifier, the identifier (absent when limited or not
  // supported) and the platform's error text (absent without one).
  virtual bool IsSupported() const = 0;
  // Returns a reference, which in the class below points at a member and so is valid only while
  // the status object lives.
  virtual const std::optional<std::string>& AdvertisingIdentifier() const = 0;
  virtual const std::optional<std::string>& ErrorMessage() const = 0;
};

// The status as a value, as the platform side fills it.
class AdvertisingIdentifierStatus final : public IAdvertisingIdentifierStatus {
 public:
  AdvertisingIdentifierStatus() = default;
  // The first two arguments have the same type, so the compiler does not notice a swap: the
  // identifier comes first, then the error.
  AdvertisingIdentifierStatus(std::optional<std::string> advertisingIdentifier, std::optional<std::string> errorMessage,
                              bool isSupported)
      : advertisingIdentifier(std::move(advertisingIdentifier)),
        errorMessage(std::move(errorMessage)),
        isSupported(isSupported) {}

  bool IsSupported() const override { return isSupported; }
  const std::optional<std::string>& AdvertisingIdentifier() const override { return advertisingIdentifier; }
  const std::optional<std::string>& ErrorMessage() const override { return errorMessage; }

  std::optional<std::string> advertisingIdentifier;
  std::optional<std::string> errorMessage;
  // A default-constructed status therefore reads as unsupported, with neither identifier nor
  // error.
  bool isSupported = false;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("advertisingIdentifier", &AdvertisingIdentifierStatus::advertisingIdentifier);
    f.Field("errorMessage", &AdvertisingIdentifierStatus::errorMessage);
    f.Field("isSupported", &AdvertisingIdentifierStatus::isSupported);
  }
};

}  // namespace Tessarin::Advertisements
