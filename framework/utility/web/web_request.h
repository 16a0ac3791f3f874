#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "framework/utility/web/core_web_client.h"
#include "framework/utility/web/web_response.h"

namespace Tessarin::Serialization::Json {
struct JsonPayload;
}

namespace Tessarin::Web {

class UrlEncodedPayload;

// A general HTTP request: URL, method, content type, time-out, authorization, custom
// header fields and a body, sent on its own client. The fields the protocol owns ("Accept",
// "Connection", "Content-Length", "Content-Type", "Date", "Expect", "Host",
// "If-Modified-Since", "Keep-Alive", "Proxy-Connection", "Range", "Referer",
// "Transfer-Encoding", "User-Agent") cannot be set as custom fields; the ones a caller may
// choose have setters of their own. With automatic decompression a GZip response is
// decompressed. Succeeded or Failed, then Executed, are raised once on the client's worker
// thread. Certificates are always verified.
//
// Owned by a shared_ptr (std::make_shared); it keeps itself alive while it is sent.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static constexpr int DefaultTimeoutMilliseconds = 100000;
  static constexpr const char* UnhandledError = "Unhandled exception with request ({0})\n{1}";

  // Nothing is checked before Send: an unsupported method or a bad URL fails the request then.
  explicit WebRequest(std::string url, std::string method = "GET");

  // The request's settings, read when it is sent (later changes have no effect on it).
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  void SetMethod(std::string method) { method_ = std::move(method); }
  const std::string& contentType() const { return contentType_; }
  void SetContentType(std::string contentType) { contentType_ = std::move(contentType); }
  int timeout() const { return timeout_; }
  // Milliseconds of silence after which the request fails; 0: none.
  void SetTimeout(int milliseconds) { timeout_ = milliseconds; }
  void SetAuthorization(std::string authorization) { authorization_ = std::move(authorization); }
  void SetAccept(std::string accept) { accept_ = std::move(accept); }
  void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }
  void SetReferer(std::string referer) { referer_ = std::move(referer); }
  bool automaticDecompression() const { return automaticDecompression_; }
  void SetAutomaticDecompression(bool on) { automaticDecompression_ = on; }
  void SetFollowRedirects(bool follow) { followRedirects_ = follow; }

  // A custom header field; a protocol-owned name is an ArgumentException.
  void SetHeader(const std::string& name, std::string value);
  static bool IsRestrictedHeader(std::string_view name);

  // The body, with its content type (and, for JSON, the payload's method).
  void SetPayload(const UrlEncodedPayload& payload);
  void SetPayload(const Serialization::Json::JsonPayload& payload);
  const std::string& payload() const { return body_; }

  // The outcome, raised once on the client's worker thread: Succeeded (a 2xx response) or Failed,
  // then Executed.
  engine::Event<const WebResponse&>& Succeeded() { return succeeded_; }
  engine::Event<const WebResponse&>& Failed() { return failed_; }
  engine::Event<const WebResponse&>& Executed() { return executed_; }

  // Sends the request; a second call only logs a warning, and one on a request not owned by a
  // shared_ptr throws InvalidOperationException. An unsupported method fails the request.
  void Send();
  // Cancels it while it is on its way; it then fails.
  void Cancel();

 private:
  void OnCompleted(platform::HttpResponse response);
  void Finish(const WebResponse& response);

  std::string url_;
  std::string method_;
  std::string contentType_;
  int timeout_ = DefaultTimeoutMilliseconds;
  std::string authorization_;
  std::string accept_;
  std::string userAgent_;
  std::string referer_;
  bool automaticDecompression_ = false;
  bool followRedirects_ = true;
  platform::HttpHeaders headers_;
  std::string body_;

  std::atomic<bool> sent_{false};

  engine::Event<const WebResponse&> succeeded_;
  engine::Event<const WebResponse&> failed_;
  engine::Event<const WebResponse&> executed_;

  // Made when the request is sent, before anything else can reach it.
  std::unique_ptr<CoreWebClient> client_;
  std::atomic<CoreWebClient*> sending_{nullptr};
};

}  // namespace Tessarin::Web
