#pragma once
// What every fuzz target shares: a headless engine, a private key-value store
// and settings in a temporary folder, the managers loaded once; logs off.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Call at the start of every input; the set-up is made the first time.
void setUp();
// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
// A scratch folder (ends with '/').
const std::string& scratch();

}  // namespace fuzz
