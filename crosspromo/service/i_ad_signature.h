#pragma once

#include <cstdint>
#include <string>

namespace Tessarin::CrossPromo {

// A signed-attribution record for a promoted app.
class IAdSignature {
 public:
  virtual ~IAdSignature() = default;
  // The record's signature, nonce, timestamp, campaign, promoted and promoting app ids.
  virtual std::string Signature() const = 0;
  virtual std::string Nonce() const = 0;
  virtual std::int64_t Timestamp() const = 0;
  virtual std::uint16_t CampaignId() const = 0;
  virtual std::string PromotedAppId() const = 0;
  virtual std::string PromotingAppId() const = 0;
};

}  // namespace Tessarin::CrossPromo
