/*
 * Sends one HTTP request built from the stored settings and turns the reply into a WebResponse.
 * Send either rejects the method and goes straight to Finish, or hands a copy of the settings to a
 * CoreWebClient, whose callback reaches Finish through OnCompleted. Settings belong before Send;
 * automaticDecompression_ is read again when the reply arrives, so it must not change in between.
 */
#include "framework/utility/web/web_request.h"

#include <algorithm>
#include <array>

#include "framework/json/json_payload.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/gzip.h"
#include "framework/utility/text_utility.h"
#include "framework/utility/web/url_encoded_payload.h"

namespace Tessarin::Web {

namespace {

constexpr std::array<std::string_view, 14> kRestrictedHeaders = {
    "Accept", "Connection", "Content-Length", "Content-Type",     "Date",  "Expect",            "Host",
    "If-Modified-Since", "Keep-Alive", "Proxy-Connection", "Range", "Referer", "Transfer-Encoding", "User-Agent"};

using Utility::TextUtility;

std::optional<platform::HttpMethod> MethodOf(std::string_view name) {
  static constexpr std::pair<std::string_view, platform::HttpMethod> kMethods[] = {
      {"GET", platform::HttpMethod::Get},   {"HEAD", platform::HttpMethod::Head},
      {"POST", platform::HttpMethod::Post}, {"PUT", platform::HttpMethod::Put},
      {"DELETE", platform::HttpMethod::Delete}};
  for (const auto& [text, method] : kMethods) {
    if (TextUtility::EqualsIgnoringCase(text, name)) return method;
  }
  return std::nullopt;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

bool WebRequest::IsRestrictedHeader(std::string_view name) {
  return std::any_of(kRestrictedHeaders.begin(), kRestrictedHeaders.end(),
                     [&](std::string_view restricted) { return TextUtility::EqualsIgnoringCase(restricted, name); });
}

void WebRequest::SetHeader(const std::string& name, std::string value) {
  if (IsRestrictedHeader(name)) {
    throw ArgumentException("The '" + name + "' header must be set through the request's own property.", "name");
  }
  headers_.Add(name, std::move(value));
}

void WebRequest::SetPayload(const UrlEncodedPayload& payload) {
  body_ = payload.ToString();
  contentType_ = UrlEncodedPayload::ContentType;
}

// Replaces the method as well, so a SetMethod call meant to override the payload's method has to
// come afterwards. The form overload leaves method_ alone.
void WebRequest::SetPayload(const Serialization::Json::JsonPayload& payload) {
  body_ = payload.Payload;
  contentType_ = Serialization::Json::JsonPayload::ContentType;
  method_ = payload.Method;
}

void WebRequest::Send() {
  // Checked before sent_ is set, so a call that throws here does not use up the request's single
  // send.
  if (weak_from_this().expired()) {
    throw InvalidOperationException("A WebRequest is sent through the shared_ptr that owns it.");
  }
  // The exchange tests and sets in one atomic step, so of two simultaneous calls only one goes on.
  if (sent_.exchange(true)) {
    Log::WarningFormat("The request to '{0}' has been sent already.", url_);
    return;
  }
  const auto method = MethodOf(method_);
  if (!method) {
    // The events are raised on the calling thread here, before Send returns, and no client is
    // made.
    Finish({.code = 0, .message = "Unsupported HTTP method '" + method_ + "'.", .success = false, .text = {}});
    return;
  }
  platform::HttpRequest request;
  request.method = *method;
  request.url = url_;
  request.headers = headers_;
  if (!accept_.empty()) request.headers.Add("Accept", accept_);
  if (!contentType_.empty()) request.headers.Add("Content-Type", contentType_);
  if (!userAgent_.empty()) request.headers.Add("User-Agent", userAgent_);
  if (!referer_.empty()) request.headers.Add("Referer", referer_);
  if (!authorization_.empty()) request.headers.Add("Authorization", authorization_);
  if (automaticDecompression_) request.headers.Add("Accept-Encoding", "gzip");
  request.body = body_;

  client_ = std::make_unique<CoreWebClient>(timeout_, followRedirects_);
  // Published before the transfer starts, so a Cancel from another thread finds either null, and
  // does nothing, or a fully built client.
  sending_ = client_.get();
  // The callback holds this pointer, which keeps the request, and with it the client it owns,
  // alive until the callback is released.
  auto self = shared_from_this();
  client_->Send(std::move(request), [self](platform::HttpResponse response) { self->OnCompleted(std::move(response)); });
}

void WebRequest::Cancel() {
  if (CoreWebClient* client = sending_.load()) client->CancelAsync();
}

void WebRequest::OnCompleted(platform::HttpResponse response) {
  WebResponse result;
  result.code = response.status;
  try {
    if (!response.completed()) {
      result.message = response.error;
    } else {
      // The body is kept for a non-2xx status too, so Failed handlers can read the server's error
      // text.
      result.success = response.succeeded();
      result.text = std::move(response.body);
      const auto encoding = response.headers.Get("Content-Encoding");
      if (automaticDecompression_ && encoding && TextUtility::EqualsIgnoringCase(*encoding, "gzip")) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.text.data());
        // If decompression throws, the catch below turns even a 2xx reply into a failure: code
        // keeps the HTTP status, and text still holds the compressed bytes.
        result.text = Utility::GZip::Decompress({bytes, result.text.size()});
      }
      if (!result.success) result.message = "The server answered with HTTP status " + std::to_string(response.status) + ".";
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat(UnhandledError, url_, error.what());
    result.success = false;
    result.message = error.what();
  }
  // Outside the try block, so an exception from an event handler is not mistaken for a failed
  // response and cannot raise the events twice.
  Finish(result);
}

void WebRequest::Finish(const WebResponse& response) {
  (response.success ? succeeded_ : failed_).Invoke(response);
  executed_.Invoke(response);
}

}  // namespace Tessarin::Web
