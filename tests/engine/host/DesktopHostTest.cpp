#include "engine/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/ScriptedHost.h"

namespace engine::host {
namespace {

struct Expected {
  const char* method;
  Value value;
};

void expectAnswers(DesktopHost& host, const std::vector<Expected>& table) {
  for (const Expected& row : table) {
    const Reply viaStatic = host.callStatic("Activity", row.method, "()V", {});
    const Reply viaRecord = host.callWithRecord("Bridge", row.method, {});
    EXPECT_TRUE(viaStatic.ok) << row.method;
    EXPECT_EQ(viaStatic.value, row.value) << host.platform() << " " << row.method;
    EXPECT_EQ(viaRecord.value, row.value) << host.platform() << " " << row.method;
  }
}

TEST(DesktopHost, AnswersAsTheWindowsBuild) {
  DesktopHost host("windows");
  expectAnswers(host, {
                          {"getVersion", std::string("1.1.1")},
                          {"getChannel", 29LL},
                          {"isNetworkConnected", true},
                          {"jumpToBrowserForKXM", std::string("windows")},
                          {"login", {}},
                          {"removeSplash", {}},
                      });
}

TEST(DesktopHost, AnswersAsTheMacBuild) {
  DesktopHost host("mac");
  expectAnswers(host, {
                          {"getVersion", std::string("1.0.0")},
                          {"getChannel", 1LL},
                          {"isNetworkConnected", true},
                          {"jumpToBrowserForKXM", {}},
                          {"playMovie", {}},
                      });
}

TEST(DesktopHost, OtherPlatformNamesStandInAsWindows) {
  DesktopHost host("android");
  EXPECT_EQ(host.platform(), "windows");
  EXPECT_EQ(host.callStatic("A", "getChannel", "()I", {}).value, Value(29LL));
}

TEST(CurrentHost, IsTheWindowsDesktopHostUntilReplaced) {
  EXPECT_EQ(current().callStatic("A", "getVersion", "", {}).value, Value(std::string("1.1.1")));
  auto scripted = std::make_shared<ScriptedHost>();
  setCurrent(scripted);
  current().callStatic("A", "getVersion", "", {});
  EXPECT_EQ(scripted->calls().size(), 1u);
  setCurrent(std::make_shared<DesktopHost>("windows"));
}

}  // namespace
}  // namespace engine::host
