#pragma once
// Helpers for numbers: lenient conversions and a random number in steps of
// 0.0001 over the shared generator.
#include "engine/codec/Json.h"

namespace helpers {

// The value as a number (numeric texts converted), else `fallback`.
double toNumber(const engine::codec::Json& value, double fallback);
// Booleans as they are; the texts "true", "yes" and "y" in any case are true,
// other texts false; numbers above 0 are true; anything else is false.
bool toBool(const engine::codec::Json& value);
// A number from lo to hi (both included, either order) in steps of 0.0001;
// bounds that are not finite or beyond +-1e14 raise std::invalid_argument.
double rand(double lo, double hi);

}  // namespace helpers
