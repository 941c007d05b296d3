#include "engine/base/Random.h"

#include <random>
#include <utility>

namespace engine::random {
namespace {
std::mt19937_64& shared() {
  static std::mt19937_64 gen{5489u};
  return gen;
}
// Every draw comes from the system's entropy source: a generator seeded once
// from it could be predicted from enough of its outputs.
std::random_device& secure() {
  static std::random_device device;
  return device;
}
template <typename Generator>
long long draw(Generator& gen, long long lo, long long hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<long long>(lo, hi)(gen);
}
}  // namespace

void seed(std::uint64_t value) { shared().seed(value); }
long long uniform(long long lo, long long hi) { return draw(shared(), lo, hi); }
long long secureUniform(long long lo, long long hi) { return draw(secure(), lo, hi); }

}  // namespace engine::random
