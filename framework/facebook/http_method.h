#pragma once

namespace Tessarin::Facebook {

// The method of a Graph API request.
enum class HttpMethod : int { Get = 0, Post = 1, Delete = 2 };

}  // namespace Tessarin::Facebook
