#pragma once
// Per-user folders: the writable folder (data that survives restarts) and the
// configuration folder, following the XDG base-directory rules.
#include <string>
#include <string_view>

namespace engine::fs {

// Name of this installation's folder inside the user's data and config folders.
inline constexpr std::string_view kUserFolderName = "popolo-pinyin";

// $XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/ (ends with '/').
std::string defaultWritablePath();
// $XDG_CONFIG_HOME/<name>/, else ~/.config/<name>/ (ends with '/').
std::string userConfigFolder();

// The folder of the running program, ending with '/' (empty when unknown).
std::string executableFolder();

// Replaces the writable folder (from the settings); the empty text restores
// the default. Backslashes become '/', and a trailing '/' is added. `origin`
// names where the path came from in the log ("setting writablePath").
void setWritablePath(std::string_view path, std::string_view origin = {});
// The writable folder, ending with '/'; created when missing (a failure to
// create it is logged once per folder, and the writes into it then report
// their own errors).
std::string writablePath();

}  // namespace engine::fs
