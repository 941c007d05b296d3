// Skeleton and texture-atlas files of the armature runtime.
#include "engine/skeleton/SkeletonParser.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string_view text = fuzz::text(data, size);
  engine::skeleton::parseSkeleton(text, "fuzz_ske.json");
  engine::skeleton::parseTextureAtlas(text, "fuzz_tex.json");
  return 0;
}
