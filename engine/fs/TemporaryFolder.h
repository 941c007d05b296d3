#pragma once
// A fresh private folder under the system's temporary folder (mkdtemp),
// removed with everything in it when the object goes.
#include <string>
#include <string_view>

namespace engine::fs {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "engine");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Ends with '/'; empty when the folder could not be made (logged).
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + std::string(name); }

 private:
  std::string path_;
};

}  // namespace engine::fs
