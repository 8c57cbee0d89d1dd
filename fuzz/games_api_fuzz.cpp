// libFuzzer target for the games service's request handling: the router, the query
// and body decoders, and the answer decoders the game's client runs on what a server
// sends. Input: a method byte, a path line, query lines "key=value", an empty line,
// then the body. Whatever comes in must be refused or decoded, never crash, hang or
// leak; a decoded request must stay within the service's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/api/api_json.h"
#include "services/api/api_request.h"
#include "services/backend/limits.h"

using namespace pursuit::games;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* kMethods[] = {"GET", "POST", "PUT", "DELETE", "PATCH"};
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  api::HttpRequestView view;
  view.method = kMethods[data[0] % 5];
  size_t at = in.find('\n');
  view.path = in.substr(0, at);
  while (at != std::string_view::npos) {
    const size_t next = in.find('\n', at + 1);
    const std::string_view line =
        in.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    at = next;
    if (line.empty()) break;
    const size_t eq = line.find('=');
    view.query.emplace_back(std::string(line.substr(0, eq)),
                            eq == std::string_view::npos ? "" : std::string(line.substr(eq + 1)));
  }
  view.body = at == std::string_view::npos ? std::string_view() : in.substr(at + 1);

  const Result<api::ApiRequest> r = api::ParseApiRequest(view);
  if (r.ok()) {
    const auto& q = r.value;
    if (q.leaderboard.limit < 1 || q.leaderboard.limit > limits::kMaxPageSize) std::abort();
    if (q.slot.data.size() > static_cast<size_t>(limits::kMaxBodyBytes)) std::abort();
  } else if (r.message.empty()) {
    std::abort();  // every refusal says why
  }

  // The same bytes as a server's answer, through every decoder the client has.
  const auto j = api::Json::parse(view.body.begin(), view.body.end(), nullptr, false);
  if (!j.is_discarded()) {
    (void)api::SessionFrom(j);
    (void)api::PageFrom(j);
    (void)api::AchievementsFrom(j);
    (void)api::SlotFrom(j);
    (void)api::SlotListFrom(j);
    (void)api::FriendsFrom(j);
    (void)api::ScoreResultFrom(j);
  }
  std::string bytes;
  if (api::Base64Decode(view.body, &bytes) && api::Base64Encode(bytes) != view.body) std::abort();
  return 0;
}
