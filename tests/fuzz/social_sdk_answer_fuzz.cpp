// The social SDK's answers: the raw JSON of every kind of result, and the image of a Graph API
// answer, as the results handed to callers read them. Their text forms never throw.
#include "framework/facebook/facebook_results.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tessarin::Facebook;
  fuzz_support::Quiet();
  const std::string text(fuzz_support::Text(data, size));

  platform::vendors::FacebookLoginResult login;
  login.rawResult = text;
  login.authenticationToken = "token";
  (void)LoginResult(login).ToString();

  platform::vendors::FacebookGraphResult graph;
  graph.rawResult = text;
  graph.image.assign(data, data + size);
  (void)GraphApiResult(graph).ToString();

  platform::vendors::FacebookShareResult share;
  share.rawResult = text;
  (void)ShareResult(share).ToString();

  platform::vendors::FacebookAppRequestResult invite;
  invite.rawResult = text;
  (void)InviteResult(invite).ToString();
  return 0;
}
