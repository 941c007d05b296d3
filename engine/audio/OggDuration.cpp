/*
 * Asks vorbisfile for a file's total play time and turns each failure into a short message.
 */
#include "engine/audio/OggDuration.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace engine {
namespace {

std::string openError(int code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "decoder fault";
    default: return "cannot open (code " + std::to_string(code) + ")";
  }
}

}  // namespace

OggDurationResult readOggDuration(const std::string& path) {
  // ov_fopen reports a file it cannot open with a bare -1, so this probe supplies the clearer
  // message.
  if (FILE* probe = std::fopen(path.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    return {std::nullopt, "file not found or not readable"};
  }
  OggVorbis_File file;
  if (int code = ov_fopen(path.c_str(), &file); code != 0) return {std::nullopt, openError(code)};
  // -1 asks for the whole file, not one logical stream; a stream that cannot seek gives a negative
  // result.
  double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  if (seconds < 0) return {std::nullopt, "no play time (stream not seekable)"};
  return {seconds, {}};
}

}  // namespace engine
