// Server replies: decoded as the HTTP client decodes them, then handed to
// the start report, activity query, token login and save handlers, and to
// the player record as a login's data.
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "engine/codec/Json.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const auto reply = engine::codec::parseJson(fuzz::text(data, size));
  if (!reply || !reply->is_object()) return 0;
  RemoteDataMgr::onStartAppReply(*reply);
  RemoteDataMgr::onActivityReply(*reply);
  RemoteDataMgr::onTokenLoginReply(*reply);
  RemoteDataMgr::onSaveReply(*reply, PlayerInfoMgr::getUid(), {{100, 2}});
  if (auto it = reply->find("data"); it != reply->end()) PlayerInfoMgr::syncServer(*it);
  PlayerInfoMgr::getStudiedCnt();
  PlayerInfoMgr::getStarCntByCouurseId(100);
  PlayerInfoMgr::getNickName();
  PlayerInfoMgr::getStudyDays();
  RemoteDataMgr::queuedResults(PlayerInfoMgr::getUid());
  return 0;
}
