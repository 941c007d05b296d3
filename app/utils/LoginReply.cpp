/*
 * Builds login request bodies and reads the replies: adopt tries to take over the player record,
 * and refusalText picks the text to show once adopt has returned false.
 */
#include "app/utils/LoginReply.h"

#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"

using engine::codec::Json;

namespace LoginReply {

Json withClient(Json fields) {
  fields["version"] = NativeMgr::getVersion();
  fields["channel"] = NativeMgr::getChannel();
  return fields;
}

Json codeLoginBody(const std::string& mobile, const std::string& code) {
  return withClient({{"mobile", mobile}, {"code", code}});
}

std::string message(const Json& reply) {
  auto it = reply.find("msg");
  return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool adopt(const Json& reply) {
  if (!RemoteDataMgr::codeIsOne(reply)) return false;
  auto it = reply.find("data");
  // syncServer runs last, so the player record is not touched unless `code` is one and `data` is
  // an object.
  return it != reply.end() && it->is_object() && PlayerInfoMgr::syncServer(*it);
}

std::string refusalText(const Json& reply, const std::string& fallback) {
  // A reply with code 1 that adopt still turned down has its `msg` passed over, and the fallback
  // shows.
  const std::string text = RemoteDataMgr::codeIsOne(reply) ? std::string() : message(reply);
  return text.empty() ? fallback : text;
}

}  // namespace LoginReply
