#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/net/http_callbacks.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_handle.h"
#include "platform/net/http_response.h"

struct x509_store_st;

namespace platform {

// One request on its libcurl easy handle. Everything but the constructor runs on the worker
// thread.
class HttpTransfer {
 public:
  using Clock = std::chrono::steady_clock;

  // Keeps the request and its callbacks; nothing is opened before Prepare.
  HttpTransfer(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress,
               std::shared_ptr<HttpRequestControl> control);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Opens the destination and sets up the easy handle. On failure, the response to end with.
  std::optional<HttpResponse> Prepare(bool followRedirectsByDefault);

  // The response for libcurl's result code, with the destination closed.
  HttpResponse Conclude(CURLcode code);
  // The response for an ending decided outside libcurl, with the destination closed.
  HttpResponse Conclude(HttpOutcome outcome, std::string error);

  // When the inactivity time-out runs out, if the request has one.
  std::optional<Clock::time_point> inactivityDeadline() const;
  std::chrono::milliseconds inactivityTimeout() const { return request_.inactivityTimeout; }

  // The easy handle, the state shared with the handle, and the completion (taken once, to be
  // called once).
  CURL* easy() const { return easy_; }
  HttpRequestControl& control() { return *control_; }
  HttpCompletion TakeCompletion() { return std::move(onComplete_); }

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static CURLcode OnSslContext(CURL* easy, void* sslContext, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static int OnTransferInfo(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                            curl_off_t uploadTotal, curl_off_t uploaded);

  std::optional<HttpResponse> SetUp(bool followRedirects);
  bool WriteToFile(const char* data, std::size_t size);
  void CloseFile();
  void ReportProgress();
  void FillFromHandle();

  HttpRequest request_;
  HttpCompletion onComplete_;
  HttpProgress onProgress_;
  std::shared_ptr<HttpRequestControl> control_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  curl_slist* connectTo_ = nullptr;  // the loopback routes of the moment the request started
  std::shared_ptr<x509_store_st> authorities_;  // the trusted certificates of that moment, if any
  int fd_ = -1;
  std::error_code fileError_;
  HttpResponse response_;
  Clock::time_point lastActivity_;
  curl_off_t uploaded_ = 0;
  char errorText_[CURL_ERROR_SIZE] = {};
  bool startsSecure_ = false;  // the request was https, so its redirects must stay https
};

}  // namespace platform
