/*
 * Applies the settings to the global switches and picks how a frame is fitted to the 1280 x 800
 * design. The policy is held twice: configuredPolicy keeps what was asked for, while
 * CONFIG_SCREEN_AUTOSCALE is the one in force and may change with the shape of a frame. fitFrame()
 * takes a frame through policy, fitting and visible size, then hands the same result to the
 * director.
 */
#include "src/config.h"

#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"

namespace config {
namespace {

// The policy the settings ask for (or the default); every fitting starts
// from it, so a window resized back to a wide shape fits by width again.
std::string configuredPolicy = kFixedWidth;

// The near-integer case comes first, so 1280.f gives "1280" and trimming zeros cannot end on a
// bare decimal point: 1.5f goes from "1.500000" to "1.5".
std::string formatNumber(float value) {
  const float rounded = std::round(value);
  if (std::fabs(value - rounded) < 1e-4f) return std::to_string(static_cast<long long>(rounded));
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

void overrideFlag(const engine::settings::Settings& settings, std::string_view key, bool& value) {
  if (settings.has(key)) value = settings.flag(key, value);
}

}  // namespace

void CONFIG_SCREEN_AUTOSCALE_CALLBACK(float w, float h) {
  // Only switches to height (1024 x 768 is 1.33; 1280 x 800 is 1.6 and is left alone), so the
  // caller must restore the configured policy first and pass a nonzero h.
  if (w / h <= 1.5f) CONFIG_SCREEN_AUTOSCALE = kFixedHeight;
}

void reset() {
  DEBUG = 0;
  DEBUG_FPS = false;
  DEBUG_MEM = false;
  SEQUENTIAL_LEARNING = true;
  COURSE_CANSKIP = false;
  HOT_UPDATE = false;
  OFFICIAL_SERVICE = true;
  SHOW_TEST_BUTTONS = false;
  CONFIG_SCREEN_WIDTH = RES_SIZE_WIDTH;
  CONFIG_SCREEN_HEIGHT = RES_SIZE_HEIGHT;
  configuredPolicy = kFixedWidth;
  CONFIG_SCREEN_AUTOSCALE = configuredPolicy;
}

void load(const engine::settings::Settings& settings) {
  // Starting from the defaults keeps an earlier load's overrides from surviving when the new
  // settings lack the key.
  reset();
  if (settings.has("DEBUG")) DEBUG = engine::clampToInt(settings.number("DEBUG", DEBUG), 0, 9);
  overrideFlag(settings, "DEBUG_FPS", DEBUG_FPS);
  overrideFlag(settings, "DEBUG_MEM", DEBUG_MEM);
  overrideFlag(settings, "SEQUENTIAL_LEARNING", SEQUENTIAL_LEARNING);
  overrideFlag(settings, "COURSE_CANSKIP", COURSE_CANSKIP);
  overrideFlag(settings, "HOT_UPDATE", HOT_UPDATE);
  overrideFlag(settings, "SHOW_TEST_BUTTONS", SHOW_TEST_BUTTONS);
  if (settings.has("CONFIG_SCREEN_AUTOSCALE")) {
    const std::string policy = settings.text("CONFIG_SCREEN_AUTOSCALE");
    if (policy == kFixedWidth || policy == kFixedHeight) {
      configuredPolicy = policy;
    } else {
      engine::log::warn("CONFIG_SCREEN_AUTOSCALE must be FIXED_WIDTH or FIXED_HEIGHT, not " + policy);
    }
  }
  CONFIG_SCREEN_AUTOSCALE = configuredPolicy;
  engine::log::info(banner());
}

std::string banner() {
  const std::string stars(50, '*');
  return stars + "\n（背景）资源大小: 宽度:" + formatNumber(RES_SIZE_WIDTH) + " 高度:" +
         formatNumber(RES_SIZE_HEIGHT) + "\n" + stars + "\n";
}

engine::Size designSize() { return {RES_SIZE_WIDTH, RES_SIZE_HEIGHT}; }
engine::Size visibleSize() { return {CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT}; }
bool isFixedWidth() { return CONFIG_SCREEN_AUTOSCALE == kFixedWidth; }
bool isFixedHeight() { return CONFIG_SCREEN_AUTOSCALE == kFixedHeight; }

engine::FitPolicy choosePolicy(float w, float h) {
  if (w > 0.f && h > 0.f) {
    CONFIG_SCREEN_AUTOSCALE = configuredPolicy;
    CONFIG_SCREEN_AUTOSCALE_CALLBACK(w, h);
  }
  return isFixedHeight() ? engine::FitPolicy::FixedHeight : engine::FitPolicy::FixedWidth;
}

void adoptVisibleSize(engine::Size visible) {
  if (visible.width <= 0.f || visible.height <= 0.f) return;
  CONFIG_SCREEN_WIDTH = visible.width;
  CONFIG_SCREEN_HEIGHT = visible.height;
}

std::optional<engine::ScreenFit> fitFrame(float w, float h) {
  // Written as a negation so that NaN, which fails both comparisons, is turned away too.
  if (!(w > 0.f && h > 0.f)) return std::nullopt;
  const auto fit = engine::fitScreen({w, h}, designSize(), choosePolicy(w, h));
  if (!fit) return std::nullopt;
  // Runs only after a successful fit, so a failed one leaves the last visible size in place.
  adoptVisibleSize(fit->visibleSize);
  auto& director = engine::Director::instance();
  director.setVisibleSize(fit->visibleSize);
  director.setVisibleOrigin(fit->visibleOrigin);
  return fit;
}

}  // namespace config
