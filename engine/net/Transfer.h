#pragma once
// One request in flight: its curl handle and what has arrived so far. Used by
// HttpClient only; the callbacks curl calls here touch no user code.
#include <curl/curl.h>

#include "engine/net/CurlLibrary.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/net/Http.h"

namespace engine::net {

HttpResponse failedResponse(int curlCode, std::string error);

class Transfer {
 public:
  using Clock = std::chrono::steady_clock;

  Transfer(RequestId id, ResponseCallback done);
  ~Transfer();  // closes the handle and removes an unfinished download's file
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Set-up; on false, `setupFailure` says why and nothing was sent.
  bool prepareRequest(HttpRequest request, const ClientOptions& client);
  bool prepareDownload(const std::string& url, const std::filesystem::path& target,
                       const Headers& headers, const DownloadOptions& options,
                       const ClientOptions& client);

  // The outcome once curl has finished with `code`; a complete download is moved into place.
  HttpResponse finish(CURLcode code);
  // The outcome of a download stopped because no data came for too long.
  HttpResponse finishIdle();
  // The outcome of a download stopped because data came too slowly.
  HttpResponse finishSlow();

  bool isDownload() const { return !target_.empty(); }
  bool idleTooLong(Clock::time_point now) const;
  // True when a whole idle time has passed since the last check with fewer
  // bytes than the minimum rate asks for; otherwise starts the next window.
  bool tooSlow(Clock::time_point now);
  std::uint64_t received() const { return received_; }
  // Content length the server announced; 0 when unknown.
  std::uint64_t announcedTotal() const;
  const std::filesystem::path& target() const { return target_; }

  CURL* handle() const { return easy_; }

  // Kept by HttpClient.
  const RequestId id;
  ResponseCallback done;
  ProgressCallback progress;
  std::uint64_t reportedReceived = 0;  // received count at the last progress report
  HttpResponse setupFailure;

 private:
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

  bool prepareCommon(const std::string& url, const Headers& headers, const ClientOptions& client,
                     Milliseconds connectTimeout, Milliseconds timeout, std::uint64_t maxBytes);
  bool failSetup(int code, std::string error);
  void placeDownload(HttpResponse& response);
  void closeFile();

  const CurlLibrary* curl_ = nullptr;  // set with easy_
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  std::string body_;  // POST data; curl reads it in place
  char errorText_[CURL_ERROR_SIZE] = {};
  HttpResponse response_;
  std::uint64_t received_ = 0;
  std::uint64_t maxBytes_ = 0;
  bool tooLarge_ = false;
  Clock::time_point lastActivity_ = Clock::now();
  Milliseconds idleTimeout_{0};  // 0: not watched
  std::uint64_t minBytesPerSecond_ = 0;
  Clock::time_point windowStart_ = Clock::now();
  std::uint64_t windowBytes_ = 0;
  std::FILE* file_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path partPath_;
};

}  // namespace engine::net
