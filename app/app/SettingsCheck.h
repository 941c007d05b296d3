#pragma once
// The settings that cannot be used as given, each logged once when the
// settings are loaded, naming the setting and its value (a secret's never).
namespace engine::settings {
class Settings;
}

void logSettingProblems(const engine::settings::Settings& settings);
