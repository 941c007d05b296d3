/*
 * Plays the native host in tests without calling out: both call styles are turned into one
 * RecordedCall, which record() logs and then answers by method name. The class name takes no part
 * in choosing the answer, and calls_ grows until clearCalls(), so a test can inspect the whole
 * sequence afterwards.
 */
#include "engine/host/ScriptedHost.h"

namespace engine::host {

Reply ScriptedHost::callStatic(std::string_view className, std::string_view method,
                               std::string_view signature, const Arguments& arguments) {
  return record({std::string(className), std::string(method), false, std::string(signature), arguments, {}});
}

Reply ScriptedHost::callWithRecord(std::string_view className, std::string_view method,
                                   const Record& parameters) {
  return record({std::string(className), std::string(method), true, {}, {}, parameters});
}

Reply ScriptedHost::record(RecordedCall call) {
  calls_.push_back(call);
  // Answered from the copy: an answerer may call the host again.
  const auto it = answers_.find(call.method);
  return it == answers_.end() ? defaultAnswer_ : it->second(call);
}

void ScriptedHost::setAnswer(std::string method, Reply reply) {
  // The reply is captured by value and copied out on each call, so one preset can answer
  // repeatedly.
  answers_[std::move(method)] = [reply](const RecordedCall&) { return reply; };
}

void ScriptedHost::setAnswer(std::string method, Answerer answerer) {
  answers_[std::move(method)] = std::move(answerer);
}

void ScriptedHost::setDefaultAnswer(Reply reply) { defaultAnswer_ = std::move(reply); }

std::vector<RecordedCall> ScriptedHost::callsTo(std::string_view method) const {
  std::vector<RecordedCall> matching;
  for (const RecordedCall& call : calls_) {
    if (call.method == method) matching.push_back(call);
  }
  return matching;
}

}  // namespace engine::host
