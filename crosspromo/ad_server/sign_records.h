#pragma once

#include <cstdint>
#include <string>

#include "crosspromo/service/i_ad_signature.h"

namespace Tessarin::CrossPromo::Yarv {

// A request for the signed attribution of a promoted app. Declared with the protocol; nothing
// in this system sends one.
struct SignRequest {
  static constexpr const char* DefaultApiVersion = "2.1";

  std::string promotedAppId;
  std::string promotingAppId;
  std::string adUnit;
  std::string apiVersion = DefaultApiVersion;
  std::uint16_t fidelityType = 0;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("promotedAppId", &SignRequest::promotedAppId).Alias("promoted_app_id");
    f.Field("promotingAppId", &SignRequest::promotingAppId).Alias("source_app_id");
    f.Field("adUnit", &SignRequest::adUnit).Alias("ad_unit");
    f.Field("apiVersion", &SignRequest::apiVersion).Alias("api_version");
    f.Field("fidelityType", &SignRequest::fidelityType).Alias("fidelity_type");
  }
};

// A signed attribution of a promoted app, as the server would answer a SignRequest; the
// connector hands out an empty one.
struct SignResponse final : IAdSignature {
  std::string promotedAppId;
  std::string promotingAppId;
  std::string nonce;
  std::string signature;
  std::uint16_t campaignId = 0;
  std::int64_t timestamp = 0;

  std::string Signature() const override { return signature; }
  std::string Nonce() const override { return nonce; }
  std::int64_t Timestamp() const override { return timestamp; }
  std::uint16_t CampaignId() const override { return campaignId; }
  std::string PromotedAppId() const override { return promotedAppId; }
  std::string PromotingAppId() const override { return promotingAppId; }

  template <class L>
  static void JsonFields(L& f) {
    f.Field("promotedAppId", &SignResponse::promotedAppId).Alias("promoted_app");
    f.Field("promotingAppId", &SignResponse::promotingAppId).Alias("source_app");
    f.Field("nonce", &SignResponse::nonce);
    f.Field("signature", &SignResponse::signature);
    f.Field("campaignId", &SignResponse::campaignId).Alias("campaign_id");
    f.Field("timestamp", &SignResponse::timestamp);
  }
};

}  // namespace Tessarin::CrossPromo::Yarv
