/*
 * Turns picture bytes in memory into tightly packed RGBA and writes such pixels out as PNG. PNG
 * decoding runs in two guarded steps, header then rows, so that the size can be checked and the
 * buffer allocated between them. libpng reports errors by jumping back into whichever step is
 * running, with the reason left in a PngFailure owned by decodePng(). Other formats go through a
 * lazily bound SDL_image function and are copied out of an SDL surface.
 */
#include "engine/render/PictureCodecs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/base/RuntimeLibrary.h"

namespace engine::codecs {

namespace {

constexpr const char* kSdlImageName = "libSDL2_image-2.0.so.0";
// The largest texture a renderer takes is 16384 pixels a side.
constexpr std::uint64_t kMaxPixels = 16384ull * 16384ull;

struct SdlImage {
  decltype(&::IMG_Load_RW) load = nullptr;
};

// Loaded on first use.
const LoadedFunctions<SdlImage>& sdlImage() {
  // The static runs its initialiser once, so a failed load is remembered too: later calls get the
  // same error without trying again.
  static const LoadedFunctions<SdlImage> loaded = [] {
    LoadedFunctions<SdlImage> library;
    RuntimeLibrary opened(kSdlImageName);
    opened.bind("IMG_Load_RW", library.functions.load);
    library.error = opened.error();
    return library;
  }();
  return loaded;
}

// Why libpng stopped; plain data, as libpng leaves by longjmp.
struct PngFailure {
  char text[160];
};

// libpng requires that an error handler never return. The jump lands in readPngHeader() or
// readPngRows(), whichever last called setjmp; the message is copied first, cut to 159 characters
// if longer.
void onPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->text, sizeof failure->text, "%s", message ? message : "corrupt PNG");
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const std::uint8_t* bytes;
  std::size_t size, at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // `at` never passes `size`, so the subtraction cannot wrap. png_error() does not return, so the
  // copy is reached only with enough bytes left.
  if (count > reader->size - reader->at) png_error(png, "the PNG data ends early");
  std::memcpy(out, reader->bytes + reader->at, count);
  reader->at += count;
}

// The header, and the transforms to 8-bit RGBA that SDL_image's PNG loader
// makes (no gamma correction: pictures keep their stored values). Only plain
// locals here and in readPngRows: libpng leaves them by longjmp.
bool readPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  // A jump target dies when its function returns, so each reading step sets its own before calling
  // libpng.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  png_set_strip_16(png);
  png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures without alpha get an opaque fourth byte; those that already have it, or gained it
  // from tRNS, keep theirs.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // decodePng() spaces its row pointers width * 4 bytes apart, so any other row length would write
  // outside the rows.
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected PNG layout");
  return true;
}

bool readPngRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

}  // namespace

// The size test comes first because the signature check reads eight bytes.
bool isPng(const std::uint8_t* bytes, std::size_t size) { return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0; }

bool decodePng(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& error) {
  PngFailure failure{};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  MemoryReader reader{bytes, size, 0};
  png_set_read_fn(png, &reader, readFromMemory);
  png_uint_32 width = 0, height = 0;
  bool done = readPngHeader(png, info, width, height);
  // Checked before allocating, with a 64-bit product so that large header values cannot overflow.
  // Exactly 16384 x 16384 still passes and needs 1 GiB of RGBA.
  if (done && std::uint64_t(width) * height > kMaxPixels) {
    // No setjmp is active between the two steps, so the failure is recorded by hand rather than
    // through png_error().
    std::snprintf(failure.text, sizeof failure.text, "picture of %u x %u pixels is too large", width, height);
    done = false;
  }
  if (done) {
    // Catching the allocation failure here lets control reach the libpng cleanup below.
    try {
      out.width = int(width);
      out.height = int(height);
      out.rgba.resize(std::size_t(width) * height * 4);
      std::vector<png_bytep> rows(height);
      for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + std::size_t(y) * width * 4;
      // A libpng error jumps only as far as readPngRows(), so this frame stays intact and `rows`
      // is destroyed normally.
      done = readPngRows(png, rows.data());
    } catch (const std::bad_alloc&) {
      std::snprintf(failure.text, sizeof failure.text, "out of memory");
      done = false;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!done) {
    // Drops partly decoded rows, so a failed call leaves an empty image.
    out = Image{};
    error = failure.text[0] ? failure.text : "not a readable PNG";
  }
  return done;
}

bool decodeOther(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& error) {
  const SdlImage* library = sdlImage().get(error);
  if (!library) return false;
  SDL_RWops* source = size <= std::size_t(INT_MAX) ? SDL_RWFromConstMem(bytes, int(size)) : nullptr;
  // The 1 makes SDL_image close `source` itself, on failure as well.
  SDL_Surface* loaded = source ? library->load(source, 1) : nullptr;
  // RGBA32 means bytes in R, G, B, A order on either endianness, matching what decodePng()
  // produces.
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // Copied row by row because a surface's pitch may exceed width * 4, while the image has no
    // padding.
    std::memcpy(&out.rgba[std::size_t(y) * out.width * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                std::size_t(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool encodePng(const Image& image, const std::string& fullPath, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The zero stride tells libpng the rows are tightly packed, so `rgba` must hold width * height *
  // 4 bytes.
  if (!png_image_write_to_file(&png, fullPath.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    error = png.message;
    return false;
  }
  return true;
}

}  // namespace engine::codecs
