/*
 * Works through a queue of file downloads, jobs_, from which a job is erased only after its file
 * has passed the digest check, so an empty queue means that everything is in. step() hands idle
 * jobs to begin(), and the client's callbacks lead into progressed() and finished(), which find
 * the job again by its key. They share the byte, running and error counts, and each change of the
 * received bytes goes out through report().
 */
#include "app/utils/UpdatePump.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/fs/Files.h"

namespace Updater {

std::string encodeKeyForUrl(const std::string& key) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that bytes above 127 still give an index from 0 to 15; a space (0x20)
  // becomes %20.
  for (unsigned char c : key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

DownloadPump::DownloadPump(engine::net::HttpClient& client, Options options, std::vector<DiffEntry> entries,
                           std::uint64_t totalBytes, ProgressReport progress)
    : client_(client), options_(std::move(options)), total_(totalBytes), progress_(std::move(progress)) {
  for (DiffEntry& entry : entries) jobs_.push_back(Job{std::move(entry)});
}

DownloadPump::~DownloadPump() {
  // The callbacks given to the client capture this, so running requests must not outlive the pump.
  for (const Job& job : jobs_) {
    if (job.fetching) client_.cancel(job.request);
  }
}

void DownloadPump::start() { report(); }

DownloadPump::State DownloadPump::step() {
  if (jobs_.empty()) return State::Complete;
  // Waits for the running downloads first, since a success takes one off errors_.
  if (running_ == 0 && errors_ >= options_.maxRunning) return State::GaveUp;
  if (running_ < options_.maxRunning && jobs_.size() > static_cast<std::size_t>(running_)) {
    // Searches from the front, so a failed file, which keeps its place, is retried before the idle
    // ones behind it.
    const auto next = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& job) { return !job.fetching; });
    if (next != jobs_.end()) begin(*next);
  }
  return State::Running;
}

void DownloadPump::begin(Job& job) {
  // The callbacks capture the key and not the Job, because erasing from jobs_ moves the elements
  // behind the erased one.
  const std::string key = job.entry.key;
  const std::string url = options_.baseUrl + "/" + encodeKeyForUrl(key);
  engine::net::DownloadOptions download;
  download.idleTimeout = options_.idleTimeout;
  download.maxBytes = job.entry.file.size;
  job.fetching = true;
  job.added = 0;
  ++running_;
  engine::log::info("更新: 下载 " + key);
  job.request = client_.download(
      url, options_.downloadFolder + key, {},
      [this, key](std::uint64_t received, std::uint64_t) { progressed(key, received); },
      [this, key](const engine::net::HttpResponse& response) { finished(key, response); }, download);
}

DownloadPump::Job* DownloadPump::find(const std::string& key) {
  const auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.entry.key == key; });
  return it == jobs_.end() ? nullptr : &*it;
}

void DownloadPump::progressed(const std::string& key, std::uint64_t received) {
  Job* job = find(key);
  if (!job || received <= job->added) return;
  received_ += received - job->added;
  job->added = received;
  report();
}

void DownloadPump::finished(const std::string& key, const engine::net::HttpResponse& response) {
  Job* job = find(key);
  if (!job) return;
  --running_;
  job->fetching = false;
  const std::string target = options_.downloadFolder + key;

  std::string failure;
  if (!response.ok) {
    failure = response.error.empty() ? "transport error " + std::to_string(response.curlCode) : response.error;
  } else if (response.status != 200 && response.status != 206) {
    failure = "status " + std::to_string(response.status);
  } else if (const auto digest = engine::fs::md5OfFile(target); !digest || *digest != job->entry.file.md5) {
    failure = digest ? "digest mismatch" : digest.error();
    engine::fs::removeFile(target);
  }

  if (!failure.empty()) {
    ++errors_;
    // Takes back what this attempt added, capped so that the unsigned count can't wrap. The job
    // stays queued for another try.
    received_ -= std::min(received_, job->added);
    job->added = 0;
    engine::log::warn("更新: " + key + " 下载失败: " + failure);
    report();
    return;
  }

  const std::uint64_t length = engine::fs::fileSize(target).valueOr(job->added);
  // Replaces the attempt's running count with the real size: with 900 bytes added and a file of
  // 1000, received_ rises by 100.
  received_ = received_ - std::min(received_, job->added) + length;
  jobs_.erase(jobs_.begin() + (job - jobs_.data()));
  if (errors_ > 0) --errors_;
  report();
}

void DownloadPump::report() {
  if (progress_) progress_(total_, received_);
}

}  // namespace Updater
