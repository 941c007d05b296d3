/*
 * Carries one request through a curl easy handle, from its options to the finished HttpResponse.
 * prepareRequest() and prepareDownload() share prepareCommon(); after that curl calls onHeader()
 * and onBody() with this object's address, and one of the finish functions makes the outcome. The
 * object must therefore stay where it is while the handle lives. A download writes to a temporary
 * file, and an open `file_` means that file has not been dealt with yet.
 */
#include "engine/net/Transfer.h"

#include <limits>
#include <string_view>
#include <system_error>

namespace engine::net {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// curl_easy_setopt is variadic and reads a long for its millisecond options, so the argument must
// have exactly that type.
long asLong(Milliseconds ms) { return static_cast<long>(ms.count()); }

}  // namespace

HttpResponse failedResponse(int curlCode, std::string error) {
  HttpResponse response;
  response.curlCode = curlCode;
  response.error = std::move(error);
  return response;
}

Transfer::Transfer(RequestId requestId, ResponseCallback onDone)
    : id(requestId), done(std::move(onDone)) {}

// The easy handle goes first because it refers to the header list. An open file means
// placeDownload() never ran, as after a cancel, a failure or a timeout, so the partial file is
// deleted.
Transfer::~Transfer() {
  if (easy_) curl_->easy_cleanup(easy_);
  if (headerList_) curl_->slist_free_all(headerList_);
  if (file_) {
    closeFile();
    std::error_code ignored;
    std::filesystem::remove(partPath_, ignored);
  }
}

// Returns false so that a set-up step can record its failure and leave in one statement.
bool Transfer::failSetup(int code, std::string error) {
  setupFailure = failedResponse(code, std::move(error));
  return false;
}

bool Transfer::prepareRequest(HttpRequest request, const ClientOptions& client) {
  const bool post = request.method == "POST";
  // The comparison is case-sensitive: "get" is refused.
  if (!post && request.method != "GET") {
    return failSetup(CURLE_BAD_FUNCTION_ARGUMENT, "unsupported method \"" + request.method + "\"");
  }
  if (!post && !request.body.empty()) {
    return failSetup(CURLE_BAD_FUNCTION_ARGUMENT, "a GET request carries no body");
  }
  if (!prepareCommon(request.url, request.headers, client,
                     request.connectTimeout.value_or(client.connectTimeout),
                     request.timeout.value_or(client.timeout), client.maxResponseBytes)) {
    return false;
  }
  if (post) {
    // CURLOPT_POSTFIELDS keeps the pointer without copying, so the body is moved into a member
    // first and must not change until the handle is gone. The explicit size lets it contain NUL
    // bytes.
    body_ = std::move(request.body);
    curl_->easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_->easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_->easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
  }
  return true;
}

bool Transfer::prepareDownload(const std::string& url, const std::filesystem::path& target,
                               const Headers& headers, const DownloadOptions& options,
                               const ClientOptions& client) {
  if (target.empty() || !target.has_filename()) {
    return failSetup(CURLE_BAD_FUNCTION_ARGUMENT, "download needs a file name");
  }
  // The zero turns off curl's limit on total time, since a large file may rightly take long;
  // idleTooLong() and tooSlow() watch it instead. The client's general response limit does not
  // apply here: without its own maxBytes a download is practically unlimited.
  if (!prepareCommon(url, headers, client, options.connectTimeout.value_or(client.connectTimeout),
                     Milliseconds{0},
                     options.maxBytes.value_or(std::numeric_limits<std::uint64_t>::max()))) {
    return false;
  }
  target_ = target;
  // A short temporary name beside the target: the target's own name may
  // already be as long as a file name can be.
  partPath_ = target.parent_path() / (".download-" + std::to_string(id) + ".part");
  std::error_code ec;
  // An error here needs no check of its own, because opening the file then fails and is reported.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  file_ = std::fopen(partPath_.c_str(), "wb");
  if (!file_) {
    return failSetup(CURLE_WRITE_ERROR, "cannot write " + partPath_.string());
  }
  idleTimeout_ = options.idleTimeout;
  minBytesPerSecond_ = options.minBytesPerSecond;
  windowStart_ = Clock::now();
  return true;
}

bool Transfer::prepareCommon(const std::string& url, const Headers& headers,
                             const ClientOptions& client, Milliseconds connectTimeout,
                             Milliseconds timeout, std::uint64_t maxBytes) {
  std::string missing;
  curl_ = curlLibrary(missing);
  if (!curl_) return failSetup(CURLE_FAILED_INIT, "no HTTP library: " + missing);
  easy_ = curl_->easy_init();
  if (!easy_) return failSetup(CURLE_FAILED_INIT, "cannot create a transfer");
  maxBytes_ = maxBytes;

  // curl copies string options, so `url` need not outlive this call. The error buffer and the two
  // data pointers set below are kept as plain addresses.
  curl_->easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!client.caFile.empty()) curl_->easy_setopt(easy_, CURLOPT_CAINFO, client.caFile.c_str());
  curl_->easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, asLong(connectTimeout));
  curl_->easy_setopt(easy_, CURLOPT_TIMEOUT_MS, asLong(timeout));
  // A limit beyond curl_off_t would turn negative in the cast, so it is not passed on. Where it is
  // set, curl can refuse a reply by its announced length; onBody() counts the bytes that really
  // come.
  if (maxBytes <= static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max())) {
    curl_->easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  }
  curl_->easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
  curl_->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_->easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_->easy_setopt(easy_, CURLOPT_HEADERDATA, this);

  for (const auto& [name, value] : headers) {
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList_ = curl_->slist_append(headerList_, line.c_str());
  }
  headerList_ = curl_->slist_append(headerList_, "Expect:");  // no 100-continue round trip
  if (!headerList_) return failSetup(CURLE_OUT_OF_MEMORY, "cannot build the header list");
  curl_->easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  // The idle clock starts at set-up, so time spent connecting counts as well.
  lastActivity_ = Clock::now();
  return true;
}

// Returning less than was offered makes curl abort the transfer with a write error; both failures
// below use that.
std::size_t Transfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& t = *static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  t.lastActivity_ = Clock::now();
  // Written as a subtraction because received_ never exceeds maxBytes_, while adding could
  // overflow with the unlimited value. With a limit of 100 and 90 received, 10 more bytes pass and
  // 11 are refused whole.
  if (bytes > t.maxBytes_ - t.received_) {
    // finish() needs this flag to tell an oversized reply from a failed write, as curl reports the
    // same code for both.
    t.tooLarge_ = true;
    return 0;
  }
  if (t.file_) {
    if (std::fwrite(data, 1, bytes, t.file_) != bytes) return 0;
  } else {
    t.response_.body.append(data, bytes);
  }
  t.received_ += bytes;
  return bytes;
}

std::size_t Transfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& t = *static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  t.lastActivity_ = Clock::now();
  const std::string_view line = trimmed(std::string_view(data, bytes));
  if (line.starts_with("HTTP/")) {
    t.response_.headers.clear();  // a new status line: the headers of an interim answer go
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    t.response_.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                     std::string(trimmed(line.substr(colon + 1))));
  }
  return bytes;
}

bool Transfer::idleTooLong(Clock::time_point now) const {
  return idleTimeout_.count() > 0 && now - lastActivity_ > idleTimeout_;
}

// The idle timeout doubles as the length of the measuring window. With 10000 ms and a minimum of
// 100 bytes a second, a check at 10500 ms asks for 100 * 10500 / 1000 = 1050 bytes: 1049 fail,
// 1050 open a new window. A surplus does not carry over. Passing moves the window, so this is no
// plain query.
bool Transfer::tooSlow(Clock::time_point now) {
  if (idleTimeout_.count() <= 0 || minBytesPerSecond_ == 0 || now - windowStart_ < idleTimeout_) return false;
  const auto window = std::chrono::duration_cast<Milliseconds>(now - windowStart_);
  const std::uint64_t needed = minBytesPerSecond_ * static_cast<std::uint64_t>(window.count()) / 1000;
  if (received_ - windowBytes_ < needed) return true;
  windowStart_ = now;
  windowBytes_ = received_;
  return false;
}

std::uint64_t Transfer::announcedTotal() const {
  curl_off_t length = -1;
  curl_->easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

HttpResponse Transfer::finish(CURLcode code) {
  // Tested before the curl code, which would only say that writing failed.
  if (tooLarge_) {
    return failedResponse(CURLE_FILESIZE_EXCEEDED,
                          "the reply is larger than " + std::to_string(maxBytes_) + " bytes");
  }
  // Partial data is dropped here, since the failure is a fresh response. An HTTP status such as
  // 404 is no failure at this level: it goes on below and ends with `ok` set.
  if (code != CURLE_OK) {
    return failedResponse(code, errorText_[0] ? errorText_ : curl_->easy_strerror(code));
  }
  HttpResponse response = std::move(response_);
  response.ok = true;
  curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  if (isDownload()) placeDownload(response);
  return response;
}

HttpResponse Transfer::finishIdle() {
  return failedResponse(CURLE_OPERATION_TIMEDOUT, "no data received for " +
                                                      std::to_string(idleTimeout_.count()) + " ms");
}

HttpResponse Transfer::finishSlow() {
  return failedResponse(CURLE_OPERATION_TIMEDOUT, "fewer than " + std::to_string(minBytesPerSecond_) +
                                                      " bytes a second for " + std::to_string(idleTimeout_.count()) +
                                                      " ms");
}

void Transfer::placeDownload(HttpResponse& response) {
  // Buffered bytes may hit a full disk only now, so the flush decides whether the file is whole
  // before it may replace the target.
  const bool flushed = std::fflush(file_) == 0;
  closeFile();
  std::error_code ec;
  // The body of another answer, an error page for instance, is thrown away. The response keeps its
  // status and is not turned into a failure.
  if (response.status != 200 && response.status != 206) {
    std::filesystem::remove(partPath_, ec);
    return;
  }
  if (flushed) std::filesystem::rename(partPath_, target_, ec);
  if (!flushed || ec) {
    std::filesystem::remove(partPath_, ec);
    response = failedResponse(CURLE_WRITE_ERROR, "cannot move the download to " + target_.string());
  }
}

void Transfer::closeFile() {
  if (file_) std::fclose(file_);
  // Cleared so that a second call, or the destructor after placeDownload(), does nothing.
  file_ = nullptr;
}

}  // namespace engine::net
