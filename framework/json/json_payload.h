#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/json/json.h"

namespace Tessarin::Serialization::Json {

// The JSON body of an HTTP request.
struct JsonPayload {
  static constexpr const char* ContentType = "application/json";
  static constexpr const char* DefaultMethod = "POST";

  std::string Payload;
  std::vector<std::uint8_t> BinaryData;
  std::string Method = DefaultMethod;

  template <class T>
  static JsonPayload CreatePostFromObject(const T& object) {
    JsonPayload payload;
    payload.Payload = SerializeToString(object);
    payload.BinaryData.assign(payload.Payload.begin(), payload.Payload.end());
    return payload;
  }
};

// An HTTP text content holding the JSON of an object.
struct JsonHttpContent {
  static constexpr const char* ContentType = "application/json";

  std::string Body;

  template <class T>
  static JsonHttpContent FromObject(const T& object) {
    return JsonHttpContent{SerializeToString(object)};
  }
};

}  // namespace Tessarin::Serialization::Json
