// Update manifests: parsed, then compared with an installed one.
#include "app/utils/UpdateDiff.h"
#include "app/utils/UpdateManifest.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const Updater::ManifestResult parsed = Updater::parseManifest(fuzz::text(data, size));
  // Input that yields no manifest ends here, since the comparison needs one.
  if (!parsed.manifest) return 0;
  Updater::Manifest mine;
  mine.engineVersion = "1.0.0";
  mine.gameVersion = "1.0.0";
  // One installed file gives the comparison an entry that the parsed manifest may keep, change or
  // leave out. The results are dropped; only running the code matters.
  mine.files["a.txt"] = {"0cc175b9c0f1b6a831c399e269772661", 1};
  const Updater::DiffContext context{Updater::UpdateFolders{fuzz::scratch()}, fuzz::scratch() + "res/", "64"};
  Updater::getDiff(context, mine, *parsed.manifest);
  Updater::checkVersion(mine.gameVersion, parsed.manifest->gameVersion);
  return 0;
}
