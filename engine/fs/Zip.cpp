/*
 * Reads and writes zip archives through libzip and turns its errors into messages that name the
 * archive. Opening collects the entry names once and keeps the libzip handle, which read() then
 * uses to find, measure and unpack one entry into memory. Writing only registers the entries at
 * first; zip_close reads their data and produces the file, so the caller's buffers must stay
 * unchanged until then.
 */
#include "engine/fs/Zip.h"

#include <zip.h>

#include <algorithm>

#include "engine/fs/Files.h"

namespace engine::fs {
namespace {

std::string describeZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

Error archiveError(std::string_view what, const std::string& path, std::string_view reason) {
  return Error{std::string(what) + " " + path + ": " + std::string(reason)};
}

// A zip archive with no entries is its end-of-central-directory record alone.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

// Owns the libzip archive, so the early error returns in open() release it too. Discarding is
// enough, because the archive is opened read-only and has no changes to save.
struct ZipArchive::Handle {
  zip_t* archive = nullptr;
  ~Handle() {
    if (archive != nullptr) zip_discard(archive);
  }
};

ZipArchive::ZipArchive(std::string path, std::unique_ptr<Handle> handle, std::vector<std::string> entries)
    : path_(std::move(path)), handle_(std::move(handle)), entries_(std::move(entries)) {}
// The moves and the destructor are defaulted here and not in the header, because unique_ptr needs
// the complete Handle to delete it.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::open(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (!isFile(path)) return archiveError("cannot open archive", name, "no such file");
  int code = 0;
  auto handle = std::make_unique<Handle>();
  handle->archive = zip_open(name.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (handle->archive == nullptr) return archiveError("cannot open archive", name, describeZipError(code));

  const zip_int64_t count = zip_get_num_entries(handle->archive, 0);
  std::vector<std::string> entries;
  // The clamp keeps a negative count from turning into a huge unsigned size.
  entries.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entryName = zip_get_name(handle->archive, static_cast<zip_uint64_t>(i), 0);
    if (entryName == nullptr) return archiveError("corrupt archive", name, "unreadable entry name");
    entries.emplace_back(entryName);
  }
  return ZipArchive(name, std::move(handle), std::move(entries));
}

bool ZipArchive::contains(std::string_view name) const {
  return std::find(entries_.begin(), entries_.end(), name) != entries_.end();
}

Result<std::string> ZipArchive::read(std::string_view name, std::size_t maxBytes) const {
  const std::string entry(name);
  const std::string where = path_ + " entry " + entry;
  const zip_int64_t index = zip_name_locate(handle_->archive, entry.c_str(), 0);
  if (index < 0) return archiveError("cannot read", where, "no such entry");

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(handle_->archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    return archiveError("cannot read", where, zip_strerror(handle_->archive));
  }
  // The recorded size is compared before the buffer is allocated, so a refused entry costs no such
  // memory. An entry of exactly maxBytes is accepted.
  if (stat.size > maxBytes) return archiveError("cannot read", where, "entry too large");

  zip_file_t* file = zip_fopen_index(handle_->archive, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return archiveError("cannot read", where, zip_strerror(handle_->archive));
  std::string data(static_cast<std::size_t>(stat.size), '\0');
  std::size_t filled = 0;
  // Holds a copy of the error text, because libzip's own text belongs to the file that is closed
  // before the message is built.
  std::string failure;
  // zip_fread may return less than was asked for. If a 10-byte entry arrives as 6 and 4 bytes,
  // filled goes 0, 6, 10; a return of 0 before that means the data ended early.
  while (filled < data.size()) {
    const zip_int64_t got = zip_fread(file, data.data() + filled, data.size() - filled);
    if (got <= 0) {
      failure = got < 0 ? zip_file_strerror(file) : "entry shorter than recorded";
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  // Reading past the end makes libzip check the CRC of what was read.
  char extra = 0;
  // An empty entry skips the loop above but still goes through this read.
  if (failure.empty() && zip_fread(file, &extra, 1) != 0) failure = zip_file_strerror(file);
  zip_fclose(file);
  if (!failure.empty()) return archiveError("cannot read", where, failure);
  return data;
}

Status writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  const std::string name = path.string();
  // By default libzip leaves no file behind for an archive without entries, so the bytes of an
  // empty one are written directly.
  if (entries.empty()) return writeFile(path, std::string_view(kEmptyArchive, sizeof kEmptyArchive));
  if (!path.parent_path().empty()) {
    if (Status made = createFolder(path.parent_path()); !made) return made;
  }
  int code = 0;
  // ZIP_TRUNCATE disregards what an existing archive holds, so the old entries do not mix with the
  // new ones.
  zip_t* archive = zip_open(name.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return archiveError("cannot create archive", name, describeZipError(code));
  for (const ZipEntry& entry : entries) {
    // The final 0 leaves the buffer owned by the caller. When two entries share a name,
    // ZIP_FL_OVERWRITE makes the later one replace the earlier.
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    if (source == nullptr ||
        zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      std::string reason = zip_strerror(archive);
      // zip_file_add takes over the source only when it succeeds, so it is freed here. The reason
      // was copied first, since discarding the archive frees its error text.
      zip_source_free(source);
      zip_discard(archive);
      return archiveError("cannot add " + entry.name + " to archive", name, reason);
    }
  }
  if (zip_close(archive) != 0) {
    std::string reason = zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it must still be discarded.
    zip_discard(archive);
    return archiveError("cannot write archive", name, reason);
  }
  return {};
}

}  // namespace engine::fs
