/*
 * Builds and sends the ad server's JSON requests. A configured service address gives the origin
 * and query, to which an endpoint path is joined; the node gives the time-out; both go into a POST
 * whose task is handed straight back to the caller. Text meant for logs is passed through the
 * masking separately.
 */
#include "crosspromo/ad_server/ad_server_exchange.h"

#include "crosspromo/ad_server/yarv_config_node.h"
#include "crosspromo/targets/http_get.h"
#include "framework/advertising_id/advertising_id_info.h"
#include "framework/json/json_payload.h"
#include "framework/utility/errors.h"

namespace Tessarin::CrossPromo::Yarv {

std::string AdServerAddress(const std::string& serviceUrl, std::string_view path) {
  const auto scheme = serviceUrl.find("://");
  if (scheme == std::string::npos || scheme == 0 || scheme + 3 >= serviceUrl.size()) {
    throw ArgumentException("The ad server's address is not absolute: " + serviceUrl, "serviceUrl");
  }
  // The origin ends at the first of "/", "?" or "#" after the scheme: "host:80/v1?k=1#x" with path
  // "api/queue" becomes "host:80/api/queue?k=1".
  const auto pathStart = serviceUrl.find_first_of("/?#", scheme + 3);
  const std::string origin = serviceUrl.substr(0, pathStart);
  std::string query;
  if (pathStart != std::string::npos && serviceUrl[pathStart] != '#') {
    if (const auto question = serviceUrl.find('?', pathStart); question != std::string::npos) {
      // Without a "#" the count is npos minus question, still past the end, so substr takes the
      // rest.
      query = serviceUrl.substr(question, serviceUrl.find('#', question) - question);
    }
  }
  return origin + "/" + std::string(path) + query;
}

std::chrono::milliseconds RequestTimeout(const YarvConfigNode& node) {
  const float seconds =
      node.requestTimeoutSeconds > 0 ? node.requestTimeoutSeconds : YarvConfigNode::DefaultRequestTimeoutSeconds;
  // The cast truncates: 2.5 s gives 2500 ms, and fractions of a millisecond are dropped.
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f));
}

Utility::Task<platform::HttpResponse> PostJsonAsync(platform::HttpClient& client, const std::string& url,
                                                    std::string body, std::chrono::milliseconds timeout) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = url;
  request.headers.Add("Content-Type", Serialization::Json::JsonHttpContent::ContentType);
  request.body = std::move(body);
  request.timeout = timeout;
  return HttpSendAsync(client, std::move(request));
}

std::string MaskIdentifier(std::string text, const std::string& idfa) {
  // An empty idfa would match at every position.
  if (idfa.empty() || idfa == DefaultIdfa) return text;
  const std::string masked = AdvertisingId::MaskedAdvertisingId(idfa);
  // The search resumes behind the inserted mask, so replaced text is not scanned again.
  for (auto at = text.find(idfa); at != std::string::npos; at = text.find(idfa, at + masked.size())) {
    text.replace(at, idfa.size(), masked);
  }
  return text;
}

}  // namespace Tessarin::CrossPromo::Yarv
