#pragma once

#include <string>
#include <string_view>

namespace Tessarin::CrossPromo {

// The host of the web store whose links open in the store app instead.
inline constexpr std::string_view kStoreWebHost = "play.google.com";
// The store app's product page of a package.
inline constexpr std::string_view kStoreDetailsLink = "market://details";

// The parts of an absolute address the click targets look at; empty when absent.
std::string SchemeOf(std::string_view url);  // lower case, without ":"
std::string HostOf(std::string_view url);    // lower case, without user and port
std::string QueryOf(std::string_view url);   // with its "?", without the fragment

// Whether `host` is the store's web host or one of its sub-domains.
bool IsStoreWebHost(std::string_view host);
// "market://details" followed by the address's query when its host is the store's web host;
// otherwise the address itself.
std::string StoreLinkFor(const std::string& url);

// Hands an address that came from a server to the platform's URL opener, but only an http,
// https or market one; anything else is logged as a warning and not opened. True when opened.
bool OpenExternalUrl(const std::string& url);

}  // namespace Tessarin::CrossPromo
