/*
 * Judges an upload response in two independent ways: OutcomeOf looks only at completion and the
 * HTTP status, while Parse reads the body into a kind and a message.
 */
#include "sdk/revenue/revenue_server_answer.h"

#include <nlohmann/json.hpp>

#include "platform/net/http_response.h"

namespace Vexta {

UploadOutcome OutcomeOf(const platform::HttpResponse& response) {
  if (!response.completed()) return UploadOutcome::Failed;
  const int status = response.status;
  if (status >= 200 && status < 300) return UploadOutcome::Delivered;
  // A time-out on the server's side and a request to slow down are worth waiting out.
  if (status >= 400 && status < 500 && status != 408 && status != 429) return UploadOutcome::Refused;
  // Other statuses outside 2xx and 4xx, such as a 3xx, also end here.
  return UploadOutcome::Failed;
}

RevenueServerAnswer RevenueServerAnswer::Parse(std::string_view body) {
  nlohmann::json answer;
  try {
    answer = nlohmann::json::parse(body);
  } catch (const nlohmann::json::exception& error) {
    return {Kind::Unreadable, error.what()};
  }
  if (!answer.is_object()) return {Kind::Unreadable, "the answer is not a JSON object"};
  const auto status = answer.find("status");
  if (status == answer.end()) return {Kind::Unreadable, "the answer has no \"status\""};
  // The type is checked first because get_ref throws on a value that is not a string. A status of
  // 200 as a number, or "OK" in capitals, therefore counts as a server error.
  if (status->is_string() && status->get_ref<const std::string&>() == "ok") return {Kind::Ok, {}};
  std::string message;
  if (const auto found = answer.find("message"); found != answer.end()) {
    // A message that is not a string is kept as its JSON text; a missing one leaves the message
    // empty.
    message = found->is_string() ? found->get<std::string>() : found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return {Kind::ServerError, std::move(message)};
}

}  // namespace Vexta
