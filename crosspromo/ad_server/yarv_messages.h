/*
 * Holds the log texts for consent and identifier problems as inline constants, so including them
 * in several sources still gives one definition.
 */
#pragma once

#include <string>

// The connector's log texts, shared by its waterfall source and its impression target.
namespace Tessarin::CrossPromo::Yarv::Messages {

inline constexpr const char* NoConsentServiceWarning =
    "[yarv] Consent Service implementation is not available in project. App might be liable for using IDFA w/o "
    "consent.";
inline constexpr const char* NoAdvertisingIdServiceWarning =
    "[yarv] Advertisements service is not available in the project, and the advertising identifier can't be fetched";
inline const std::string IdentifierErrorPrefix = "[yarv] There was an error fetching advertising identifier ";
inline constexpr const char* UnsupportedIdentifierMessage = "[yarv] This platform does not support advertising identifier.";
// A std::string because callers append error.what() with +, which would not compile between two
// const char pointers.
inline const std::string FetchFailedPrefix = "[yarv] Error fetching Advertising Identifier. ";

}  // namespace Tessarin::CrossPromo::Yarv::Messages
