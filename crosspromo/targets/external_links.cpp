/*
 * Takes addresses apart as plain text and opens those with an accepted scheme. StoreLinkFor
 * combines HostOf, IsStoreWebHost and QueryOf to turn a store web address into the store app's
 * link, while OpenExternalUrl looks at the scheme alone. Schemes and hosts come back in lower
 * case, which the exact comparisons rely on, and an absent part comes back empty.
 */
#include "crosspromo/targets/external_links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/application.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kRefusedWarning = "[CP] Not opening {0}: only http, https and market addresses are opened.";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The authority of "scheme://authority/...", or nothing.
std::string_view AuthorityOf(std::string_view url) {
  const std::size_t start = url.find("://");
  // The scheme check rejects text whose "://" appears only later, such as inside the query of a
  // relative address.
  if (start == std::string_view::npos || SchemeOf(url).empty()) return {};
  const std::string_view rest = url.substr(start + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  const bool valid = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                     std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                     });
  return valid ? Lower(scheme) : std::string();
}

std::string HostOf(std::string_view url) {
  std::string_view host = AuthorityOf(url);
  // User info must go before the port is cut: in user:pw@host:80 the first colon belongs to the
  // user info.
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  // A bracketed IPv6 host contains colons itself, so it is cut after its closing bracket. Without
  // one, npos + 1 wraps to 0 and the host is empty.
  if (!host.empty() && host.front() == '[') {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return Lower(host);
}

std::string QueryOf(std::string_view url) {
  const std::size_t fragment = url.find('#');
  // Cutting the fragment first keeps a question mark inside it from starting a query. The result
  // keeps its leading question mark, so StoreLinkFor can append it directly.
  const std::string_view beforeFragment = url.substr(0, fragment);
  const std::size_t question = beforeFragment.find('?');
  return question == std::string_view::npos ? std::string() : std::string(beforeFragment.substr(question));
}

bool IsStoreWebHost(std::string_view host) {
  if (host == kStoreWebHost) return true;
  // The dot before the suffix admits subdomains but not a longer name that merely ends in the same
  // letters.
  return host.size() > kStoreWebHost.size() && host.ends_with(kStoreWebHost) &&
         host[host.size() - kStoreWebHost.size() - 1] == '.';
}

std::string StoreLinkFor(const std::string& url) {
  return IsStoreWebHost(HostOf(url)) ? std::string(kStoreDetailsLink) + QueryOf(url) : url;
}

bool OpenExternalUrl(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  if (scheme != "https" && scheme != "http" && scheme != "market") {
    Log::WarningFormat(kRefusedWarning, url);
    return false;
  }
  engine::Application::OpenURL(url);
  return true;
}

}  // namespace Tessarin::CrossPromo
