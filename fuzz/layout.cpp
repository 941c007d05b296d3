// Layout files: read and built into widgets on the headless engine.
#include "engine/layout/LayoutReader.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  engine::layout::parseLayout(fuzz::text(data, size), "fuzz.layout.json");
  return 0;
}
