#include "engine/base/Random.h"

#include <random>
#include <utility>

namespace engine::random {
namespace {
std::mt19937_64& shared() {
  static std::mt19937_64 gen{5489u};
  return gen;
}
std::mt19937_64& secure() {
  static std::mt19937_64 gen = [] {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    return std::mt19937_64(seq);
  }();
  return gen;
}
long long draw(std::mt19937_64& gen, long long lo, long long hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<long long>(lo, hi)(gen);
}
}  // namespace

void seed(std::uint64_t value) { shared().seed(value); }
long long uniform(long long lo, long long hi) { return draw(shared(), lo, hi); }
long long secureUniform(long long lo, long long hi) { return draw(secure(), lo, hi); }

}  // namespace engine::random
