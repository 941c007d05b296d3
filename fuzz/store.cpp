// The key-value file as it may lie on a damaged disk.
#include <fstream>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::scratch() + "store.json";
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the store opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  engine::storage::KeyValueStore store(path);
  // Reads each key as all four types, so a value is also asked for as a type it does not have.
  for (const char* key : {"loginInfo", "guid", "bgsound_sate", "notSaveCourses_PP01"}) {
    store.getString(key);
    store.getInt(key);
    store.getDouble(key);
    store.getBool(key);
  }
  return 0;
}
