/*
 * Carries one HTTP request through a libcurl easy handle and gathers its response. Prepare checks
 * the request, sets the handle up and opens the destination file; it returns a finished response
 * only if the request cannot start. While libcurl runs the transfer, its static callbacks find the
 * object through the pointer they were given, collect headers and body, and note the time of the
 * last activity. Both forms of Conclude close the file before building the response, because
 * closing can still turn a success into a failure.
 */
#include "platform/net/http_transfer.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/core/exception_boundary.h"
#include "engine/core/url_scheme.h"
#include "platform/net/loopback_hosts.h"
#include "platform/net/trusted_certificates.h"

namespace platform {

namespace {

// One redirect more makes libcurl fail the transfer, which OutcomeOf reports as TransportError.
constexpr long kMaxRedirects = 20;
constexpr const char* kAllowedProtocols = "http,https";

bool CarriesBody(HttpMethod method) {
  return method == HttpMethod::Post || method == HttpMethod::Put || method == HttpMethod::Delete;
}

// Returns a view into the given text: " text/html\r\n" gives "text/html". Text of nothing but
// blanks has to return early, since substr would throw for a start of npos.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// CURLE_OK can still be a FileError, because closing the file may fail after the last byte
// arrived. A write error without a recorded file error did not come from WriteToFile and counts as
// a transport failure. A time-out stays TimedOut even if the file failed too.
HttpOutcome OutcomeOf(CURLcode code, bool fileFailed, long redirects) {
  switch (code) {
    case CURLE_OK: return fileFailed ? HttpOutcome::FileError : HttpOutcome::Completed;
    case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
    case CURLE_URL_MALFORMAT: return HttpOutcome::InvalidRequest;
    // After a redirect it is the server's location that was refused, not the request.
    case CURLE_UNSUPPORTED_PROTOCOL:
      return redirects > 0 ? HttpOutcome::TransportError : HttpOutcome::InvalidRequest;
    case CURLE_WRITE_ERROR: return fileFailed ? HttpOutcome::FileError : HttpOutcome::TransportError;
    default: return HttpOutcome::TransportError;
  }
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress,
                           std::shared_ptr<HttpRequestControl> control)
    : request_(std::move(request)),
      onComplete_(std::move(onComplete)),
      onProgress_(std::move(onProgress)),
      control_(std::move(control)) {
  // A request refused before the easy handle exists still reports its URL this way.
  response_.finalUrl = request_.url;
}

// libcurl keeps pointers to both lists rather than copies, so they are freed after the handle that
// uses them. The handle must have left any multi handle by then.
HttpTransfer::~HttpTransfer() {
  CloseFile();
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headerList_);
  curl_slist_free_all(connectTo_);
}

std::optional<HttpResponse> HttpTransfer::Prepare(bool followRedirectsByDefault) {
  // The inactivity time counts from here, so a connection that never sends anything runs out as
  // well.
  lastActivity_ = Clock::now();
  // libcurl receives the URL as a C string and would request only the part before the NUL.
  if (request_.url.find('\0') != std::string::npos) {
    return Conclude(HttpOutcome::InvalidRequest, "The URL contains a NUL character");
  }
  if (!CarriesBody(request_.method) && !request_.body.empty()) {
    return Conclude(HttpOutcome::InvalidRequest,
                    std::string("A ") + ToString(request_.method) + " request carries no body");
  }
  for (const auto& [name, value] : request_.headers) {
    if (!HttpHeaders::IsSendable(name, value)) {
      return Conclude(HttpOutcome::InvalidRequest,
                      "A request header has a name or value that cannot be sent");
    }
  }
  easy_ = curl_easy_init();
  if (!easy_) return Conclude(HttpOutcome::TransportError, "Cannot create a transfer");
  // Has to be known before SetUp, which picks the allowed redirect protocols by it.
  startsSecure_ = engine::UrlHasScheme(request_.url, "https");
  if (auto failed = SetUp(request_.followRedirects.value_or(followRedirectsByDefault))) return failed;

  // Opened last because O_TRUNC empties an existing file: a request refused by the checks above
  // leaves the old contents alone.
  if (!request_.destination.empty()) {
    fd_ = ::open(request_.destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      // errno is saved first, before building the message can overwrite it.
      fileError_ = std::error_code(errno, std::generic_category());
      return Conclude(HttpOutcome::FileError,
                      "Cannot open " + request_.destination.string() + ": " + fileError_.message());
    }
  }
  return std::nullopt;
}

// set1 takes a reference of its own for the SSL context, so authorities_ keeps its own and both
// can be released independently.
CURLcode HttpTransfer::OnSslContext(CURL*, void* sslContext, void* self) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<HttpTransfer*>(self)->authorities_.get());
  return CURLE_OK;
}

// libcurl is given this, errorText_ and the body's address, so the object must stay where it is
// until the handle is gone.
std::optional<HttpResponse> HttpTransfer::SetUp(bool followRedirects) {
  CURLcode code = CURLE_OK;
  // After the first refused option the rest are skipped, so code still holds the original error at
  // the check at the end. The setter behind it is variadic, so values need the exact type libcurl
  // reads: 1L, not 1, and a typed null pointer.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_PRIVATE, this);
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // A redirect never downgrades: an https request follows https locations only.
  set(CURLOPT_REDIR_PROTOCOLS_STR, startsSecure_ ? "https" : kAllowedProtocols);
  set(CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // A store built once replaces the system's file, which libcurl would otherwise parse for
  // every connection beside the trusted certificates.
  if ((authorities_ = TrustedCertificates::Store())) {
    set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    set(CURLOPT_SSL_CTX_FUNCTION, &HttpTransfer::OnSslContext);
    set(CURLOPT_SSL_CTX_DATA, this);
  }
  for (const std::string& route : LoopbackHosts::ConnectTo()) {
    // A failed append returns null and leaves the old list intact; storing the result only after
    // the check keeps that list reachable for the destructor.
    curl_slist* extended = curl_slist_append(connectTo_, route.c_str());
    if (!extended) return Conclude(HttpOutcome::TransportError, "Out of memory for the loopback routes");
    connectTo_ = extended;
  }
  if (connectTo_) set(CURLOPT_CONNECT_TO, connectTo_);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ERRORBUFFER, errorText_);
  set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnTransferInfo);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  // Zero or less leaves the option unset, which in libcurl means no limit.
  if (request_.timeout.count() > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));

  switch (request_.method) {
    case HttpMethod::Get: set(CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Head: set(CURLOPT_NOBODY, 1L); break;
    case HttpMethod::Post: set(CURLOPT_POST, 1L); break;
    case HttpMethod::Put:
    // Only the method word is replaced; the body is attached through the post fields below.
    // libcurl keeps the custom word on followed redirects too.
    case HttpMethod::Delete: set(CURLOPT_CUSTOMREQUEST, ToString(request_.method)); break;
  }
  // POST and PUT set a size even for an empty body, so they announce a length of 0, while an empty
  // DELETE goes without one. The explicit size lets the body contain NUL bytes. libcurl does not
  // copy it, so request_.body must stay unchanged during the transfer.
  if (request_.method == HttpMethod::Post || request_.method == HttpMethod::Put ||
      !request_.body.empty()) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    set(CURLOPT_POSTFIELDS, request_.body.data());
  }

  std::vector<std::string> lines;
  for (const auto& [name, value] : request_.headers) {
    // libcurl reads "Name:" as "drop this header" and "Name;" as an empty one.
    lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  // No waiting for "100 Continue" before sending a body, unless the caller asks for it.
  if (!request_.headers.Has("Expect")) lines.emplace_back("Expect:");
  // Each append copies its text, so lines may go out of scope while headerList_ lives on.
  for (const auto& line : lines) {
    curl_slist* extended = curl_slist_append(headerList_, line.c_str());
    if (!extended) return Conclude(HttpOutcome::TransportError, "Out of memory for the request headers");
    headerList_ = extended;
  }
  set(CURLOPT_HTTPHEADER, headerList_);

  if (code != CURLE_OK) return Conclude(HttpOutcome::InvalidRequest, curl_easy_strerror(code));
  return std::nullopt;
}

// libcurl hands over one complete header line per call, without a closing NUL. Returning anything
// but its length would abort the transfer.
std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  const std::size_t length = size * count;
  transfer.lastActivity_ = Clock::now();
  const std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim 1xx): only the last one is reported.
    transfer.response_.headers.Clear();
    // What an earlier response left behind goes too, so the body and byte count belong to the last
    // response alone.
    transfer.response_.body.clear();
    transfer.response_.bytesReceived = 0;
    return length;
  }
  // Splits at the first colon, so "Date: 10:30" gives "Date" and "10:30". The blank line that ends
  // the headers has no colon and is passed over.
  const auto colon = line.find(':');
  if (colon != std::string_view::npos && colon > 0) {
    transfer.response_.headers.Add(std::string(Trim(line.substr(0, colon))),
                                   std::string(Trim(line.substr(colon + 1))));
  }
  return length;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  const std::size_t length = size * count;
  transfer.lastActivity_ = Clock::now();
  long status = 0;
  curl_easy_getinfo(transfer.easy_, CURLINFO_RESPONSE_CODE, &status);
  // Only a 2xx body reaches the file. With a destination set, a 404 page is kept in memory, where
  // the caller can read it, and reports no progress.
  const bool toFile = transfer.fd_ >= 0 && status >= 200 && status < 300;
  if (toFile) {
    // Returning less than length makes libcurl stop with CURLE_WRITE_ERROR, which the recorded
    // fileError_ turns into FileError.
    if (!transfer.WriteToFile(data, length)) return 0;  // libcurl ends the transfer
  } else {
    transfer.response_.body.append(data, length);
  }
  transfer.response_.bytesReceived += length;
  // A download's progress is that of its file: an error page's body is no part of it.
  if (toFile || transfer.fd_ < 0) transfer.ReportProgress();
  return length;
}

int HttpTransfer::OnTransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  // Only sending counts here; received bytes are seen by the header and body callbacks.
  auto& transfer = *static_cast<HttpTransfer*>(self);
  // libcurl calls this regularly even when nothing moves, so only a changed count is activity;
  // without the comparison the inactivity time would never run out.
  if (uploaded != transfer.uploaded_) {
    transfer.uploaded_ = uploaded;
    transfer.lastActivity_ = Clock::now();
  }
  // Any other value would abort the transfer.
  return 0;
}

// write may take only part of the data: of 10000 bytes it may accept 4096, and the next round
// offers the remaining 5904. An interrupted call wrote nothing and is repeated.
bool HttpTransfer::WriteToFile(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      fileError_ = std::error_code(errno, std::generic_category());
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Can be called repeatedly, as both Conclude forms and the destructor do, because fd_ becomes -1
// after the first time. An earlier write error is kept over one from closing, since it is the
// cause.
void HttpTransfer::CloseFile() {
  if (fd_ < 0) return;
  // Some file systems report a full disk or quota only when the file is closed.
  if (::close(fd_) != 0 && !fileError_) fileError_ = std::error_code(errno, std::generic_category());
  fd_ = -1;
}

void HttpTransfer::ReportProgress() {
  // A cancelled request gets no more progress calls, even if libcurl still delivers bytes.
  if (!onProgress_ || control_->state.load() == HttpRequestState::Cancelling) return;
  // libcurl reports -1 when the server named no length, and total then stays empty; a length of 0
  // is passed on as a real total.
  curl_off_t length = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  std::optional<std::uint64_t> total;
  if (length >= 0) total = static_cast<std::uint64_t>(length);
  engine::CallGuarded([&] { onProgress_(response_.bytesReceived, total); });
}

void HttpTransfer::FillFromHandle() {
  // Without a handle the status stays 0 and finalUrl stays the request's own URL.
  if (!easy_) return;
  long status = 0;
  if (curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
    response_.status = static_cast<int>(status);
  }
  char* url = nullptr;
  // The text belongs to the handle, so it is copied into the response here.
  if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response_.finalUrl = url;
}

// For a transfer that libcurl has ended; needs the handle made by Prepare. The file is closed
// first so that OutcomeOf sees an error from closing: CURLE_OK with a disk found full at that
// point becomes FileError.
HttpResponse HttpTransfer::Conclude(CURLcode code) {
  CloseFile();
  long redirects = 0;
  curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
  const HttpOutcome outcome = OutcomeOf(code, static_cast<bool>(fileError_), redirects);
  std::string error;
  if (outcome == HttpOutcome::FileError) {
    error = "Cannot write " + request_.destination.string() + ": " + fileError_.message();
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0 && startsSecure_) {
    error = "The https request was redirected to an address that is not https; a downgrade is refused";
  } else if (code != CURLE_OK) {
    // libcurl's detailed message is preferred, but it does not fill the buffer for every error, so
    // the general text of the code stands in.
    error = errorText_[0] ? errorText_ : curl_easy_strerror(code);
  }
  return Conclude(outcome, std::move(error));
}

// Moves response_ out, so it can give a meaningful answer only once per transfer. Headers and body
// received before a failure stay in the response, and a partly written destination file is left in
// place.
HttpResponse HttpTransfer::Conclude(HttpOutcome outcome, std::string error) {
  CloseFile();
  FillFromHandle();
  response_.outcome = outcome;
  response_.error = std::move(error);
  if (outcome == HttpOutcome::FileError) response_.fileError = fileError_;
  return std::move(response_);
}

// The deadline moves with every activity, so it has to be asked for again: with a limit of 5 s and
// the last activity at 10 s it is 15 s, and bytes arriving at 12 s make it 17 s.
std::optional<HttpTransfer::Clock::time_point> HttpTransfer::inactivityDeadline() const {
  if (request_.inactivityTimeout.count() <= 0) return std::nullopt;
  return lastActivity_ + request_.inactivityTimeout;
}

}  // namespace platform
