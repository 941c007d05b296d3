#pragma once
// The one shared pseudo-random generator (seedable, for game logic), and a
// separately seeded secure source for ids and nonces.
#include <cstdint>
#include <string>

namespace engine::random {

void seed(std::uint64_t value);
// Uniform whole number in the closed range [lo, hi]; lo > hi swaps them.
long long uniform(long long lo, long long hi);

// Each draw from std::random_device (the system's entropy source); never
// affected by seed().
long long secureUniform(long long lo, long long hi);

}  // namespace engine::random
