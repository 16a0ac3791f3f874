#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/facebook/facebook_results.h"

namespace engine {
class Texture2D;
}

namespace Tessarin::Facebook {

// What the Facebook SDK answered to a call, read-only. The text form for logs names the type,
// the error, the cancel flag and the raw answer; token strings are never part of it.
class IResult {
 public:
  virtual ~IResult() = default;
  // The SDK's error text (empty on success) and whether the user cancelled.
  virtual const std::string& Error() const = 0;
  virtual bool Cancelled() const = 0;
  // The raw answer's top-level entries, each as its JSON text (strings unquoted).
  virtual const std::map<std::string, std::string>& ResultDictionary() const = 0;
  // The answer as the SDK gave it (JSON text); ToString masks its tokens.
  virtual const std::string& RawResult() const = 0;
  virtual std::string ToString() const = 0;
};

// The result of a call, copied from the SDK's answer (a raw answer that is not a JSON object
// gives an empty dictionary).
class Result : public virtual IResult {
 public:
  explicit Result(const platform::vendors::FacebookResult& sdkResult);

  const std::string& Error() const override { return error_; }
  bool Cancelled() const override { return cancelled_; }
  const std::map<std::string, std::string>& ResultDictionary() const override { return resultDictionary_; }
  const std::string& RawResult() const override { return rawResult_; }
  std::string ToString() const override;

 protected:
  virtual const char* TypeName() const { return "Result"; }
  // Secrets the raw answer may carry; the text form masks them.
  virtual std::vector<std::string> TokenStrings() const { return {}; }

 private:
  std::string error_;
  bool cancelled_;
  std::map<std::string, std::string> resultDictionary_;
  std::string rawResult_;
};

// A login's outcome: the tokens, the user and the permissions granted.
class ILoginResult : public virtual IResult {
 public:
  virtual bool IsLoggedIn() const = 0;
  virtual const std::string& AuthenticationTokenString() const = 0;
  virtual const std::string& UserId() const = 0;
  virtual const std::string& AccessTokenString() const = 0;
  virtual std::chrono::system_clock::time_point ExpirationTime() const = 0;
  virtual const std::vector<std::string>& Permissions() const = 0;
};

class LoginResult final : public Result, public ILoginResult {
 public:
  explicit LoginResult(const platform::vendors::FacebookLoginResult& sdkResult);

  // A token was granted and the login neither failed nor was cancelled.
  bool IsLoggedIn() const override { return isLoggedIn_; }
  const std::string& AuthenticationTokenString() const override { return authenticationToken_; }
  const std::string& UserId() const override { return userId_; }
  const std::string& AccessTokenString() const override { return accessToken_; }
  std::chrono::system_clock::time_point ExpirationTime() const override { return expirationTime_; }
  const std::vector<std::string>& Permissions() const override { return permissions_; }

 protected:
  const char* TypeName() const override { return "LoginResult"; }
  std::vector<std::string> TokenStrings() const override { return {accessToken_, authenticationToken_}; }

 private:
  bool isLoggedIn_;
  std::string authenticationToken_;
  std::string userId_;
  std::string accessToken_;
  std::chrono::system_clock::time_point expirationTime_{};
  std::vector<std::string> permissions_;
};

// A Graph API answer.
class IGraphApiResult : public virtual IResult {
 public:
  // The elements of the answer's "data" list (or of the answer itself when it is a list), each
  // as its JSON text.
  virtual const std::vector<std::string>& ResultList() const = 0;
  // The image the request returned; null when it returned none (or none that decodes).
  virtual const std::shared_ptr<engine::Texture2D>& Texture() const = 0;
};

class GraphApiResult final : public Result, public IGraphApiResult {
 public:
  explicit GraphApiResult(const platform::vendors::FacebookGraphResult& sdkResult);

  const std::vector<std::string>& ResultList() const override { return resultList_; }
  const std::shared_ptr<engine::Texture2D>& Texture() const override { return texture_; }

 protected:
  const char* TypeName() const override { return "GraphApiResult"; }

 private:
  std::vector<std::string> resultList_;
  std::shared_ptr<engine::Texture2D> texture_;
};

// A share's outcome: the identifier of the post (empty when nothing was posted).
class IShareResult : public virtual IResult {
 public:
  virtual const std::string& PostId() const = 0;
};

class ShareResult final : public Result, public IShareResult {
 public:
  explicit ShareResult(const platform::vendors::FacebookShareResult& sdkResult)
      : Result(sdkResult), postId_(sdkResult.postId) {}
  const std::string& PostId() const override { return postId_; }

 protected:
  const char* TypeName() const override { return "ShareResult"; }

 private:
  std::string postId_;
};

// An app request's outcome: its identifier and the users it went to.
class IInviteResult : public virtual IResult {
 public:
  virtual const std::string& RequestId() const = 0;
  virtual const std::vector<std::string>& Recipients() const = 0;
};

class InviteResult final : public Result, public IInviteResult {
 public:
  explicit InviteResult(const platform::vendors::FacebookAppRequestResult& sdkResult)
      : Result(sdkResult), requestId_(sdkResult.requestId), recipients_(sdkResult.recipients) {}
  const std::string& RequestId() const override { return requestId_; }
  const std::vector<std::string>& Recipients() const override { return recipients_; }

 protected:
  const char* TypeName() const override { return "InviteResult"; }

 private:
  std::string requestId_;
  std::vector<std::string> recipients_;
};

}  // namespace Tessarin::Facebook
