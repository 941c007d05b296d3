/*
 * This test drives the recording and date picker calls on five platforms and checks what reaches
 * the fake host. Android must produce four calls on the activity class, in order and with the
 * right JNI signatures, while the other platforms must produce none.
 */
#include <gtest/gtest.h>

#include "AppTestEnv.h"
#include "app/mgr/NativeMgr.h"

namespace {

TEST(NativeRecording, AndroidCallsTheActivityAndOtherPlatformsNothing) {
  AppTestEnv env;
  const auto callAll = [] {
    NativeMgr::startRecord("/data/rec/voice.amr");
    NativeMgr::stopRecord();
    NativeMgr::cancelRecord();
    NativeMgr::popDatePickerDialog();
  };
  // Recorded calls pile up in the one environment, so Android has to come last. Its four calls are
  // then the whole record, and the indexes below start at 0.
  for (const char* platform : {"ios", "mac", "windows", "linux"}) {
    env.settings.set(engine::settings::keys::platform, platform);
    callAll();
    EXPECT_TRUE(env.host.calls().empty()) << platform;
  }
  env.settings.set(engine::settings::keys::platform, "android");
  callAll();
  const std::vector<std::pair<std::string, std::string>> expected = {{"startRecord", "(Ljava/lang/String;)V"},
                                                                     {"stopRecord", "()V"},
                                                                     {"cancelRecord", "()V"},
                                                                     {"popDatePickerDialog", "()V"}};
  ASSERT_EQ(env.host.calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& call = env.host.calls()[i];
    EXPECT_EQ(call.method, expected[i].first);
    EXPECT_EQ(call.signature, expected[i].second);
    EXPECT_EQ(call.className, NativeMgr::kAndroidActivityClass);
    EXPECT_FALSE(call.withRecord);
  }
  // The path is passed on unchanged as the single argument.
  EXPECT_EQ(env.host.calls()[0].arguments, (engine::host::Arguments{std::string("/data/rec/voice.amr")}));
  EXPECT_TRUE(env.host.calls()[1].arguments.empty());
}

}  // namespace
