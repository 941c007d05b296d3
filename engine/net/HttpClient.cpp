/*
 * Runs HTTP requests on one curl multi handle and hands their results back as callbacks from
 * poll(). A request that passes the checks becomes a Transfer in `active`; when curl reports its
 * end, or it idles or crawls too long, its response moves to `completions`. A refused request goes
 * straight to that queue, so its caller also gets an id first and the callback later. poll()
 * advances curl, sorts out ended transfers, reports progress and then empties the queue, in that
 * order. Ids and sequence numbers are counted per client.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/RequestCheck.h"
#include "engine/net/Transfer.h"

namespace engine::net {
namespace {

// A finished request waiting for its callback; `seq` orders completions so that
// one queued during a callback waits for the next poll().
struct Completion {
  std::uint64_t seq;
  RequestId id;
  ResponseCallback done;
  HttpResponse response;
  ProgressCallback lastProgress;  // set when a final progress report is still due
  std::uint64_t received = 0;
  std::uint64_t total = 0;
};

}  // namespace

// A request is in `active` or in `completions`, not in both: complete() moves it over within one
// call. cancel() and pending() rely on this when they look at the two containers in turn.
struct HttpClient::Impl {
  ClientOptions options;
  const CurlLibrary* curl = nullptr;  // set with multi, at the first transfer
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::uint64_t nextSeq = 0;
  std::map<RequestId, std::unique_ptr<Transfer>> active;
  std::deque<Completion> completions;

  explicit Impl(ClientOptions opts) : options(std::move(opts)) { startLoadingCurl(); }

  ~Impl() {
    // curl wants an easy handle taken out of the multi handle before it is cleaned up, and the
    // multi handle cleaned up last. Clearing `active` runs the Transfer destructors, which free
    // the easy handles, so it sits between the two. With no transfer ever started `curl` is still
    // null, but then neither the loop nor the cleanup touches it.
    for (auto& [id, transfer] : active) curl->multi_remove_handle(multi, transfer->handle());
    active.clear();
    if (multi) curl->multi_cleanup(multi);
  }

  // A prepared transfer has loaded the library.
  bool ensureMulti() {
    if (multi) return true;
    std::string missing;
    curl = curlLibrary(missing);
    multi = curl ? curl->multi_init() : nullptr;
    return multi != nullptr;
  }

  // The sequence number is taken here, so the deque stays sorted by `seq` and deliverCompletions()
  // needs to look at the front only.
  void queue(RequestId id, ResponseCallback done, HttpResponse response) {
    completions.push_back({nextSeq++, id, std::move(done), std::move(response), {}, 0, 0});
  }

  // Fails a request without calling back on the spot. The id is a new one even if a Transfer had
  // already been given its own: if set-up fails for transfer 7, the caller receives 8 and 7 is
  // never handed out.
  RequestId refuse(ResponseCallback done, HttpResponse response) {
    const RequestId id = nextId++;
    log::debug("HTTP request refused: " + response.error);
    queue(id, std::move(done), std::move(response));
    return id;
  }

  RequestId start(std::unique_ptr<Transfer> transfer, std::string_view method,
                  std::string_view url) {
    // On failure the transfer still belongs to this function, so returning destroys it and frees
    // its handle; only its callback is saved for the queue.
    if (!ensureMulti() || curl->multi_add_handle(multi, transfer->handle()) != CURLM_OK) {
      return refuse(std::move(transfer->done),
                    failedResponse(CURLE_FAILED_INIT, "cannot start the transfer"));
    }
    log::debug("HTTP " + std::string(method) + " " + urlForLog(url));
    const RequestId id = transfer->id;
    active.emplace(id, std::move(transfer));
    return id;
  }

  // Takes the transfer out of curl and queues its callback.
  void complete(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it,
                HttpResponse response) {
    // This reference is used up to the erase at the end, which destroys the transfer. The caller
    // has to build `response` first, since finish() needs the live handle.
    Transfer& transfer = *it->second;
    const std::uint64_t total = transfer.isDownload() ? transfer.announcedTotal() : 0;
    curl->multi_remove_handle(multi, transfer.handle());
    if (!response.ok) log::debug("HTTP failed: " + response.error);
    queue(transfer.id, std::move(transfer.done), std::move(response));
    // Bytes that came in since the last report would go unmentioned, because reportProgress()
    // visits active transfers only. The counts are copied as the transfer is about to go. With 900
    // bytes reported and 1000 received, the callback gets 1000 just before the completion
    // callback.
    if (transfer.progress && transfer.received() != transfer.reportedReceived) {
      completions.back().lastProgress = std::move(transfer.progress);
      completions.back().received = transfer.received();
      completions.back().total = total;
    }
    active.erase(it);
  }

  void collectFinished() {
    int left = 0;
    // Messages carry only the easy handle, hence the search by handle. The result code is read out
    // of `msg` before complete() removes the handle, as removal makes the message invalid.
    while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(active.begin(), active.end(), [&](const auto& entry) {
        return entry.second->handle() == msg->easy_handle;
      });
      if (it == active.end()) continue;
      complete(it, it->second->finish(msg->data.result));
    }
  }

  void stopIdleDownloads() {
    const auto now = Transfer::Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      // complete() erases the current entry, so the next iterator is taken beforehand; erasing
      // from a map leaves the others valid. Plain requests have an idle timeout of zero and pass
      // both checks untouched.
      auto next = std::next(it);
      if (it->second->idleTooLong(now)) {
        complete(it, it->second->finishIdle());
      } else if (it->second->tooSlow(now)) {
        complete(it, it->second->finishSlow());
      }
      it = next;
    }
  }

  void reportProgress() {
    // The ids are gathered first because a callback that cancels or sends would change the map
    // under a running loop.
    std::vector<RequestId> ids;
    for (const auto& [id, transfer] : active) {
      if (transfer->progress && transfer->received() != transfer->reportedReceived) ids.push_back(id);
    }
    // A callback may cancel or start requests, so each one is looked up again.
    for (const RequestId id : ids) {
      const auto it = active.find(id);
      if (it == active.end()) continue;
      Transfer& transfer = *it->second;
      // Noted before the call, so the same count is not reported twice and nothing has to be
      // written to the transfer after the callback, which may have cancelled it.
      transfer.reportedReceived = transfer.received();
      const auto callback = transfer.progress;  // the transfer may go during the call
      const auto received = transfer.received();
      const auto total = transfer.announcedTotal();
      guarded("http progress", [&] { callback(received, total); });
    }
  }

  void deliverCompletions() {
    // Fixes the end of this round before any callback runs. With nextSeq at 5 and entries 3 and 4
    // queued, a refused send() made from callback 3 gets number 5 and stays for the next round; a
    // callback that keeps retrying a bad URL therefore cannot hold poll() in this loop.
    const std::uint64_t end = nextSeq;
    while (!completions.empty() && completions.front().seq < end) {
      // Taken off the queue before the callbacks run, since they may call cancel() or send() and
      // change the deque. From here on pending() no longer counts the request and cancel() does
      // not find it.
      Completion completion = std::move(completions.front());
      completions.pop_front();
      if (completion.lastProgress) {
        guarded("http progress",
                [&] { completion.lastProgress(completion.received, completion.total); });
      }
      if (completion.done) {
        guarded("http completion", [&] { completion.done(completion.response); });
      }
    }
  }
};

namespace {

// The list is created at the latest inside the first client's constructor, so it is complete
// before that client is. A client with static lifetime is then destroyed before the list and can
// still take itself off it.
std::vector<const HttpClient*>& liveClients() {
  static std::vector<const HttpClient*> clients;
  return clients;
}

}  // namespace

HttpClient::HttpClient(ClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  liveClients().push_back(this);
}

HttpClient::~HttpClient() { std::erase(liveClients(), this); }

std::size_t HttpClient::pendingInAllClients() {
  std::size_t total = 0;
  for (const HttpClient* client : liveClients()) total += client->pending();
  return total;
}

RequestId HttpClient::send(HttpRequest request, ResponseCallback done) {
  Impl& d = *impl_;
  // The checks come before the Transfer is made, so a refused URL or header never reaches curl.
  if (auto problem = urlProblem(request.url); !problem.empty()) {
    return d.refuse(std::move(done), failedResponse(CURLE_URL_MALFORMAT, problem));
  }
  if (auto problem = headersProblem(request.headers); !problem.empty()) {
    return d.refuse(std::move(done), failedResponse(CURLE_BAD_FUNCTION_ARGUMENT, problem));
  }
  auto transfer = std::make_unique<Transfer>(d.nextId++, std::move(done));
  // Copied because the request is moved into prepareRequest(), while start() still needs both for
  // its log line.
  const std::string method = request.method;
  const std::string url = request.url;
  if (!transfer->prepareRequest(std::move(request), d.options)) {
    return d.refuse(std::move(transfer->done), std::move(transfer->setupFailure));
  }
  return d.start(std::move(transfer), method, url);
}

RequestId HttpClient::download(std::string url, std::filesystem::path target, Headers headers,
                               ProgressCallback progress, ResponseCallback done,
                               DownloadOptions options) {
  Impl& d = *impl_;
  if (auto problem = urlProblem(url); !problem.empty()) {
    return d.refuse(std::move(done), failedResponse(CURLE_URL_MALFORMAT, problem));
  }
  if (auto problem = headersProblem(headers); !problem.empty()) {
    return d.refuse(std::move(done), failedResponse(CURLE_BAD_FUNCTION_ARGUMENT, problem));
  }
  // Two downloads ending in one file would replace each other's result. A finished download has
  // already left `active`, so its completion callback may start another to the same target.
  const bool busy = std::any_of(d.active.begin(), d.active.end(),
                                [&](const auto& entry) { return entry.second->target() == target; });
  if (busy) {
    return d.refuse(std::move(done), failedResponse(CURLE_BAD_FUNCTION_ARGUMENT,
                                                    "a download to " + target.string() +
                                                        " is already running"));
  }
  auto transfer = std::make_unique<Transfer>(d.nextId++, std::move(done));
  transfer->progress = std::move(progress);
  if (!transfer->prepareDownload(url, target, headers, options, d.options)) {
    return d.refuse(std::move(transfer->done), std::move(transfer->setupFailure));
  }
  return d.start(std::move(transfer), "GET", url);
}

bool HttpClient::cancel(RequestId id) {
  Impl& d = *impl_;
  if (const auto it = d.active.find(id); it != d.active.end()) {
    // The handle must leave the multi handle before the erase, which cleans it up and deletes a
    // download's partial file.
    d.curl->multi_remove_handle(d.multi, it->second->handle());
    d.active.erase(it);
    return true;
  }
  const auto it = std::find_if(d.completions.begin(), d.completions.end(),
                               [&](const Completion& c) { return c.id == id; });
  if (it == d.completions.end()) return false;
  d.completions.erase(it);
  return true;
}

std::size_t HttpClient::pending() const { return impl_->active.size() + impl_->completions.size(); }

void HttpClient::poll() {
  Impl& d = *impl_;
  // Without active transfers the multi handle may not exist yet, but refused requests can still be
  // waiting for delivery.
  if (!d.active.empty()) {
    int running = 0;
    d.curl->multi_perform(d.multi, &running);
    // Finished transfers are collected before the idle check, so one that completed in this very
    // step is not failed as idle. Delivery comes last and thus includes whatever ended in this
    // poll.
    d.collectFinished();
    d.stopIdleDownloads();
    d.reportProgress();
  }
  d.deliverCompletions();
}

}  // namespace engine::net
