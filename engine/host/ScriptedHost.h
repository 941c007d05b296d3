#pragma once
// A host for tests: records every call and answers with what the test preset
// for the method (else the default answer). The test plays the host calling
// back with postGlobalCall() / postCallback(), delivered at the next poll().
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/NativeHost.h"

namespace engine::host {

struct RecordedCall {
  std::string className;
  std::string method;
  bool withRecord = false;  // iOS style: parameters holds the record
  std::string signature;    // Android style: signature and arguments
  Arguments arguments;
  Record parameters;
};

class ScriptedHost : public NativeHost {
 public:
  using Answerer = std::function<Reply(const RecordedCall&)>;

  Reply callStatic(std::string_view className, std::string_view method, std::string_view signature,
                   const Arguments& arguments) override;
  Reply callWithRecord(std::string_view className, std::string_view method,
                       const Record& parameters) override;

  // Presets for a method name, whatever the class.
  void setAnswer(std::string method, Reply reply);
  void setAnswer(std::string method, Answerer answerer);
  // For methods without a preset; starts as {ok = true, none}.
  void setDefaultAnswer(Reply reply);

  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<RecordedCall> callsTo(std::string_view method) const;
  void clearCalls() { calls_.clear(); }

 private:
  Reply record(RecordedCall call);

  std::vector<RecordedCall> calls_;
  std::map<std::string, Answerer, std::less<>> answers_;
  Reply defaultAnswer_{true, {}};
};

}  // namespace engine::host
