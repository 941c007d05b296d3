#pragma once
// Names of the engine's custom events for the application's life cycle.
namespace engine::app_events {

inline constexpr const char* kEnterBackground = "APP_ENTER_BACKGROUND_EVENT";
inline constexpr const char* kEnterForeground = "APP_ENTER_FOREGROUND_EVENT";

}  // namespace engine::app_events
