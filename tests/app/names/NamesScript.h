#pragma once
// Runs tools/assets/names.py with arguments (from the source root) and
// returns what it printed; a failed run fails the calling test.
#include <string>

std::string runNamesScript(const std::string& args);
