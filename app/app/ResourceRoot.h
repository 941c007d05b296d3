#pragma once
// Where the packaged resources are: the first of the folders that holds the
// packaged version.json.
#include <optional>
#include <string>
#include <vector>

struct ResourceRoot {
  std::optional<std::string> root;  // as given, ending with '/'
  std::string error;                // when none: names every folder searched
};

ResourceRoot findPackagedRoot(const std::vector<std::string>& folders);
