// Time-outs from the settings file stay within sane bounds.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/app/Services.h"
#include "engine/settings/Settings.h"

namespace {

// Settings are in seconds, options in milliseconds: 5 becomes 5'000. Zero and negative values give
// the defaults, 10'000 and 20'000; positive ones are held between 1'000 and 120'000 to connect, or
// 600'000 in total.
TEST(HttpClientOptions, TimeOutsAreBounded) {
  struct Case {
    double connect, total;
    long long connectMs, totalMs;
  } cases[] = {
      {5, 30, 5'000, 30'000},          {0, 0, 10'000, 20'000},     {-3, -1e300, 10'000, 20'000},
      {1e300, 1e308, 120'000, 600'000}, {0.001, 0.5, 1'000, 1'000},
  };
  for (const auto& c : cases) {
    engine::settings::Settings settings;
    settings.set(engine::settings::keys::httpConnectTimeout, c.connect);
    settings.set(engine::settings::keys::httpTimeout, c.total);
    const auto options = httpClientOptions(settings);
    EXPECT_EQ(options.connectTimeout.count(), c.connectMs) << c.connect;
    EXPECT_EQ(options.timeout.count(), c.totalMs) << c.total;
  }
}

// Unset gives 120'000 ms. A negative value goes to the lower bound here, not to the default: -5
// and 1 both give 10'000, and 1e300 is cut to one hour.
TEST(HttpClientOptions, TheUpdateDeadlineIsASettingWithBounds) {
  const std::pair<std::optional<double>, long long> cases[] = {
      {std::nullopt, 120'000}, {30, 30'000}, {1, 10'000}, {1e300, 3'600'000}, {-5, 10'000}};
  for (const auto& [value, expected] : cases) {
    engine::settings::Settings settings;
    if (value) settings.set(engine::settings::keys::updateDeadline, *value);
    // In a failure message -1 stands for the unset case.
    EXPECT_EQ(updateDeadline(settings).count(), expected) << value.value_or(-1);
  }
}

}  // namespace
