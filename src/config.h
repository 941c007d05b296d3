#pragma once
// The app's configuration: switches, the design size and the screen-fitting
// policy. load() sets the defaults, applies the settings' overrides of the
// switches (by their own names) and prints the banner.
//
// Screen fitting: before each fitting the platform asks choosePolicy() with
// the frame size; it starts from the configured policy and runs
// CONFIG_SCREEN_AUTOSCALE_CALLBACK. After the fitting, adoptVisibleSize()
// replaces CONFIG_SCREEN_WIDTH or CONFIG_SCREEN_HEIGHT with the visible size.
// RES_SIZE_WIDTH x RES_SIZE_HEIGHT stays the design (art) size.
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/ScreenFit.h"

namespace engine::settings {
class Settings;
}

namespace config {

inline constexpr const char* kFixedWidth = "FIXED_WIDTH";
inline constexpr const char* kFixedHeight = "FIXED_HEIGHT";

inline int DEBUG = 0;
inline bool DEBUG_FPS = false;
inline bool DEBUG_MEM = false;
inline bool SEQUENTIAL_LEARNING = true;
inline bool COURSE_CANSKIP = false;
inline bool HOT_UPDATE = false;
inline bool OFFICIAL_SERVICE = true;
// Keeps the home screen's developer buttons (the step picker and the login
// scene) shown.
inline bool SHOW_TEST_BUTTONS = false;

inline constexpr float RES_SIZE_WIDTH = 1280.f;
inline constexpr float RES_SIZE_HEIGHT = 800.f;
inline float CONFIG_SCREEN_WIDTH = RES_SIZE_WIDTH;
inline float CONFIG_SCREEN_HEIGHT = RES_SIZE_HEIGHT;
inline std::string CONFIG_SCREEN_AUTOSCALE = kFixedWidth;

// Sets the policy to "FIXED_HEIGHT" when w / h is at most 1.5.
void CONFIG_SCREEN_AUTOSCALE_CALLBACK(float w, float h);

// Defaults, then the overrides found in `settings`, then the banner.
void load(const engine::settings::Settings& settings);
// Back to the defaults, without the banner (tests).
void reset();

// The banner lines, as load() prints them.
std::string banner();

engine::Size designSize();
engine::Size visibleSize();
bool isFixedWidth();
bool isFixedHeight();

// The policy for the next fitting of a frame of w x h pixels. A frame with a
// zero side changes nothing and keeps the current policy.
engine::FitPolicy choosePolicy(float w, float h);
// Takes the visible size of a fitting.
void adoptVisibleSize(engine::Size visible);

// The whole contract at once: policy, fitting, visible size, and the
// director's visible size. None (nothing changed) for a frame with a zero side.
std::optional<engine::ScreenFit> fitFrame(float w, float h);

}  // namespace config
