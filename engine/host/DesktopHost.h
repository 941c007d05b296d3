#pragma once
// The host of the desktop builds: no native code behind it, only fixed
// answers for the platform it stands in for (see README.md for the table).
// Every call succeeds; a method without a fixed answer returns none and does
// nothing.
#include <string>

#include "engine/host/NativeHost.h"

namespace engine::host {

class DesktopHost : public NativeHost {
 public:
  // "mac" answers as the macOS build; any other name as the Windows build.
  explicit DesktopHost(std::string platform);

  const std::string& platform() const { return platform_; }

  Reply callStatic(std::string_view className, std::string_view method, std::string_view signature,
                   const Arguments& arguments) override;
  Reply callWithRecord(std::string_view className, std::string_view method,
                       const Record& parameters) override;

 private:
  Reply answer(std::string_view method) const;

  std::string platform_;
};

}  // namespace engine::host
