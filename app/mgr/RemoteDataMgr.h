#pragma once
// The server calls shared by several screens and the native host: the start
// report, the activity query, the logins by stored token, by the host's
// phone-number check and by SMS code, the SMS-code request, and the saving of
// lesson stars with the per-user queue of results the server has not taken.
#include <functional>
#include <string>

#include "app/data/CourseResult.h"
#include "engine/codec/Json.h"

namespace RemoteDataMgr {

// `code` is the number 1 or a text that reads as 1.
bool codeIsOne(const engine::codec::Json& reply);

void saveStartApp();
void getActivity();
// onDone runs once after every outcome.
void tokenLogin(std::function<void()> onDone);
void phoneNumberAuthLogin(const std::string& authToken, std::function<void()> onLoggedIn);
void sendSecurityCode(const std::string& mobile, int handle = 0);
void mobileCodeLogin(const std::string& mobile, const std::string& code, std::function<void()> onSuccess);
// Sends the items and the queued ones. When the reply comes the queue is read
// again: on the number 1 the sent items leave it (unless a higher star was
// queued meanwhile), otherwise they are merged in (one item per lesson, the
// highest star).
void saveCourseInfo(const CourseResults& courseInfos);

// The queue of one user id; a stored value that is not a list of {cno, star}
// counts as empty.
CourseResults queuedResults(const std::string& uid);

// What the replies of the calls above do with a decoded reply object.
void onStartAppReply(const engine::codec::Json& reply);
void onActivityReply(const engine::codec::Json& reply);
// Code 1: the reply's record replaces the player's (when well-formed);
// otherwise the token is cleared.
void onTokenLoginReply(const engine::codec::Json& reply);
// Items `sent` for user `uid` leave the queue on code 1, else merge into it.
void onSaveReply(const engine::codec::Json& reply, const std::string& uid, const CourseResults& sent);

}  // namespace RemoteDataMgr
