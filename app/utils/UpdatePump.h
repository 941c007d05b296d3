#pragma once
// The download pump of an update: once per frame it starts at most one
// download, keeps at most maxHTTPRequest in flight, retries failed files on
// later frames and gives up when the error count reaches maxHTTPRequest
// while nothing runs. A file counts only when its digest matches.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/utils/UpdateDiff.h"
#include "engine/net/HttpClient.h"

namespace Updater {

class DownloadPump {
 public:
  enum class State { Running, Complete, GaveUp };
  // Total bytes of the list and bytes received so far.
  using ProgressReport = std::function<void(std::uint64_t total, std::uint64_t received)>;

  struct Options {
    std::string baseUrl;         // without the trailing '/'
    std::string downloadFolder;  // ends with '/'
    engine::net::Milliseconds idleTimeout{30'000};
    int maxRunning = 5;
  };

  DownloadPump(engine::net::HttpClient& client, Options options, std::vector<DiffEntry> entries,
               std::uint64_t totalBytes, ProgressReport progress);
  ~DownloadPump();  // cancels the downloads in flight
  DownloadPump(const DownloadPump&) = delete;
  DownloadPump& operator=(const DownloadPump&) = delete;

  // Reports the start (total, 0); call once before the first step.
  void start();
  // One frame of the pump.
  State step();

 private:
  struct Job {
    DiffEntry entry;
    bool fetching = false;
    engine::net::RequestId request = 0;
    std::uint64_t added = 0;  // bytes this attempt added to the received count
  };

  void begin(Job& job);
  void finished(const std::string& key, const engine::net::HttpResponse& response);
  void progressed(const std::string& key, std::uint64_t received);
  Job* find(const std::string& key);
  void report();

  engine::net::HttpClient& client_;
  Options options_;
  std::vector<Job> jobs_;
  std::uint64_t total_ = 0;
  std::uint64_t received_ = 0;
  int running_ = 0;
  int errors_ = 0;
  ProgressReport progress_;
};

// The key with every byte outside letters, digits, "-._~/" percent-encoded.
std::string encodeKeyForUrl(const std::string& key);

}  // namespace Updater
