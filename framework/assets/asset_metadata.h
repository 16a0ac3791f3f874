#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Assets {

// The JSON side file of a cached file ("<base path>.meta"): the version the file was
// downloaded for, the Content-Type it came with and the extension its data file has.
struct AssetMetadata {
  static constexpr std::string_view FileSuffix = ".meta";
  // The extensions a data file can have besides none.
  static constexpr std::array<std::string_view, 5> KnownExtensions = {".mp4", ".html", ".png", ".gif", ".jpg"};

  std::uint32_t fileVersion = 0;
  std::string mimeType;
  std::string fileExtension;

  template <class L>
  static void JsonFields(L& f) {
    // Side files of earlier builds call the version "version".
    f.Field("version", &AssetMetadata::fileVersion).Alias("fileVersion");
    f.Field("mimeType", &AssetMetadata::mimeType);
    f.Field("fileExtension", &AssetMetadata::fileExtension);
  }

  // The side file's text.
  std::string ToJson() const;
  // The metadata of a side file's text; nothing, with the reason in `problem`, when the text
  // is not a JSON object with a non-negative 32-bit version, or names an extension that is
  // not one of the known ones (so a side file can never point at another path).
  static std::optional<AssetMetadata> FromJson(std::string_view text, std::string* problem = nullptr);

  // The extension for a whole Content-Type header, compared exactly: "image/png" is ".png",
  // "image/png; charset=binary" has none.
  static std::string ExtensionForContentType(std::string_view contentType);
  // Whether `extension` is "" or one of KnownExtensions.
  static bool IsKnownExtension(std::string_view extension);
};

}  // namespace Tessarin::Assets
