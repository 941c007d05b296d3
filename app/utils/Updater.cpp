/*
 * Decides between booting from the files on disk and checking the server for newer ones, and
 * carries a check through to its end. check() sends the manifest request, onManifestReply()
 * compares versions, startDownload() creates the pump, and onFrame() steps it until
 * swapDownloadIn() puts the files in place. All steps share the one Module and run from the frame
 * update that check() starts. Once a check is accepted, it ends through finish(), which reports,
 * or through stop(), which doesn't; both clear the same state, so a new field of a running check
 * has to be reset in both.
 */
#include "app/utils/Updater.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/utils/CodePackages.h"
#include "app/utils/UpdateDiff.h"
#include "app/utils/UpdateFolders.h"
#include "app/utils/UpdateManifest.h"
#include "app/utils/UpdatePump.h"
#include "app/utils/UpdaterHooks.h"
#include "engine/base/Clock.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/fs/AtomicReplace.h"
#include "engine/fs/Files.h"
#include "engine/fs/UserFolders.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"

namespace Updater {
namespace {

// Set by the boot call; cleared when a check finds nothing newer or an update is in.
bool updaterInited = false;

constexpr const char* kFrameUpdateKey = "Updater._scheduler";

// State that outlives single calls. While busy is set, a check owns callback, deadlineAt and
// either manifestRequest or pump; current describes the content in use and applied the manifest
// the server sent.
struct Module {
  Environment environment;
  std::unique_ptr<engine::net::HttpClient> client;
  bool busy = false;
  std::string baseUrl;
  ResultCallback callback;
  // 0 means that no manifest request is pending.
  engine::net::RequestId manifestRequest = 0;
  Manifest current;
  Manifest applied;
  std::unique_ptr<DownloadPump> pump;
  double deadlineAt = 0;  // frame-clock seconds
};

Module& module() {
  static Module state;
  return state;
}

engine::fs::SearchPaths& paths() {
  Environment& env = module().environment;
  return env.searchPaths ? *env.searchPaths : engine::fs::searchPaths();
}

UpdateFolders folders() {
  const Environment& env = module().environment;
  return {env.writablePath.empty() ? engine::fs::writablePath() : engine::fs::normaliseRoot(env.writablePath)};
}

std::string processWordSize() {
  const Environment& env = module().environment;
  return env.wordSize.empty() ? std::string(wordSize()) : env.wordSize;
}

// Creates the client on first use, so that it picks up the environment given to configure() and
// the CA file setting as they are by then.
engine::net::HttpClient& client() {
  Module& m = module();
  if (!m.client) {
    engine::net::ClientOptions options = m.environment.http;
    if (options.caFile.empty()) options.caFile = engine::settings::shared().text(engine::settings::keys::caFile);
    m.client = std::make_unique<engine::net::HttpClient>(options);
  }
  return *m.client;
}

std::optional<Manifest> readManifest(const std::string& path, std::string& error) {
  ManifestResult read = readManifestFile(path);
  if (!read.manifest) error = std::move(read.error);
  return std::move(read.manifest);
}

// The packaged manifest: read ahead when the environment started that.
std::optional<Manifest> readPackagedManifest(const std::string& packagedRoot, std::string& error) {
  const std::shared_future<ManifestResult>& ahead = module().environment.packagedManifest;
  if (!ahead.valid()) return readManifest(packagedRoot + std::string(kManifestName), error);
  // get() waits for the reading thread. The result is shared and const, so manifest and error are
  // copied here, not moved.
  const ManifestResult& read = ahead.get();
  if (!read.manifest) error = read.error;
  return read.manifest;
}

// Looks the manifest up through the search paths that boot() set, so it finds the update folder's
// copy or the packaged one without knowing which is in use.
std::optional<Manifest> readCurrentManifest(std::string& error) {
  const std::string path = paths().fullPathFor(kManifestName);
  if (path.empty()) {
    error = "no version.json in the resource folders";
    return std::nullopt;
  }
  return readManifest(path, error);
}

void stopFrameUpdate() {
  if (engine::Director* director = engine::Director::current()) {
    director->getScheduler().unscheduleUpdate(kFrameUpdateKey);
  }
}

// Ends the check and hands the result over; the callback may start another.
void finish(int code, long long param1 = 0, long long param2 = 0) {
  Module& m = module();
  // The callback is taken out and the state cleared before the call. check() turns requests away
  // while busy is set, and clearing afterwards would wipe the callback and frame update of a check
  // started from inside it.
  ResultCallback callback = std::move(m.callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  m.callback = nullptr;
  m.busy = false;
  m.manifestRequest = 0;
  stopFrameUpdate();
  if (callback) callback(code, param1, param2);
}

void report(int code, long long param1, long long param2) {
  if (module().callback) module().callback(code, param1, param2);
}

engine::fs::Status loadPackagesOf(const Manifest& manifest) {
  // Lookups cached before a swap may name files that have since been replaced, so they are dropped
  // before the packages are resolved.
  paths().purgeCache();
  return CodePackages::load(manifest.packages, paths());
}

void swapDownloadIn() {
  Module& m = module();
  m.pump.reset();
  stopFrameUpdate();
  // The first callback loads the new packages and returns the outcome to swapIn; the second loads
  // those of m.current again. m.current must therefore keep the old manifest until the swap has
  // succeeded.
  const engine::fs::Status swapped = swapIn(
      folders(), m.applied, [&m] { return loadPackagesOf(m.applied); },
      [&m] {
        if (auto restored = loadPackagesOf(m.current); !restored) engine::log::error("更新: " + restored.error());
      });
  if (!swapped) {
    engine::log::error("更新: 替换失败, 保留原有内容: " + swapped.error());
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  hooks::purgeUnusedEngineData();
  m.current = m.applied;
  // With the flag cleared, the next init() goes through boot() again, this time with the new
  // content.
  updaterInited = false;
  engine::log::info("更新: 完成, 游戏版本 " + m.applied.gameVersion);
  finish(UPDATE_DONE);
}

// Past the deadline the check stops where it is; the download folder keeps
// every complete file, so the next check fetches only the rest.
bool stopAtDeadline() {
  Module& m = module();
  // The result tells onFrame() whether to leave: after true the check is over and its state
  // cleared, or already taken by a new check started from the callback.
  if (engine::clock::frameSeconds() < m.deadlineAt) return false;
  engine::log::warn("更新: 超过 " + std::to_string(m.environment.deadline.count() / 1000) +
                    " 秒, 停止本次更新, 下次启动继续");
  m.pump.reset();
  // Must come before finish(), which sets the request id to 0.
  if (m.manifestRequest != 0 && m.client) m.client->cancel(m.manifestRequest);
  finish(UPDATE_NET_ERROR, -1);
  return true;
}

void onFrame() {
  Module& m = module();
  // Polling comes first because the reply handlers may end the check or create the pump; busy and
  // pump are read only after that.
  if (m.client) m.client->poll();
  if (m.busy && stopAtDeadline()) return;
  if (!m.pump) return;
  // step() has returned its state by value before a branch destroys the pump.
  switch (m.pump->step()) {
    case DownloadPump::State::Running:
      break;
    case DownloadPump::State::Complete:
      swapDownloadIn();
      break;
    case DownloadPump::State::GaveUp:
      engine::log::error("更新: 下载失败次数过多, 放弃本次更新");
      m.pump.reset();
      finish(UPDATE_NET_ERROR, -1);
      break;
  }
}

void startFrameUpdate() {
  engine::Director::instance().getScheduler().scheduleUpdate(kFrameUpdateKey, 0, [](float) { onFrame(); });
}

void startDownload(const std::string& replyText) {
  Module& m = module();
  const UpdateFolders dirs = folders();
  if (auto saved = engine::fs::createFolder(dirs.download()); !saved) {
    engine::log::error("更新: " + saved.error());
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  // The reply is stored as received, next to the files it describes, so that the folder carries
  // its own version.json once it is swapped in. readManifest() reads that copy on the next boot.
  if (auto saved = engine::fs::atomicReplace(dirs.download() + std::string(kManifestName), replyText); !saved) {
    engine::log::error("更新: " + saved.error());
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  const DiffContext context{dirs, engine::fs::normaliseRoot(m.environment.packagedRoot), processWordSize()};
  // An empty list still gets a pump: its first step() returns Complete, and the swap follows with
  // just the new manifest.
  Diff diff = getDiff(context, m.current, m.applied);
  engine::log::info("更新: 需要下载 " + std::to_string(diff.entries.size()) + " 个文件, 共 " +
                    std::to_string(diff.totalBytes) + " 字节");
  DownloadPump::Options options{m.baseUrl, dirs.download(), m.environment.idleTimeout, maxHTTPRequest};
  m.pump = std::make_unique<DownloadPump>(client(), std::move(options), std::move(diff.entries), diff.totalBytes,
                                          [](std::uint64_t total, std::uint64_t received) {
                                            report(UPDATE_PROGRESS, static_cast<long long>(total),
                                                   static_cast<long long>(received));
                                          });
  m.pump->start();
}

void onManifestReply(const engine::net::HttpResponse& response) {
  Module& m = module();
  // The request is over, so stopAtDeadline() and stop() must not cancel this id any more.
  m.manifestRequest = 0;
  if (!response.ok) {
    engine::log::warn("更新: 版本文件请求失败: " + response.error);
    // A failure without a curl code is passed on as -1, so param1 is never 0 here.
    finish(UPDATE_NET_ERROR, response.curlCode != 0 ? response.curlCode : -1);
    return;
  }
  if (response.status != 200) {
    finish(UPDATE_VERSION_HTTP_ERROR, response.status);
    return;
  }
  ManifestResult parsed = parseManifest(response.body);
  if (!parsed.manifest) {
    engine::log::error("更新: 服务器的版本文件无效: " + parsed.error);
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  m.applied = std::move(*parsed.manifest);
  engine::log::info("EngineVersion======" + m.current.engineVersion);
  engine::log::info("GameVersion======" + m.current.gameVersion);
  engine::log::info("data.EngineVersion======" + m.applied.engineVersion);
  engine::log::info("data.GameVersion======" + m.applied.gameVersion);
  // The engine version is tested first: when both versions are newer on the server, a reinstall is
  // reported and nothing is downloaded, since new content may need the new engine.
  if (checkVersion(m.current.engineVersion, m.applied.engineVersion)) {
    finish(UPDATE_NEED_REINSTALL);
  } else if (checkVersion(m.current.gameVersion, m.applied.gameVersion)) {
    startDownload(response.body);
  } else {
    engine::log::info("== no need update");
    updaterInited = false;
    finish(UPDATE_DONE);
  }
}

// Settles which content the app starts with. The order matters: the packaged manifest is read for
// comparison, an interrupted swap is recovered, and only then is the update folder judged.
void boot() {
  engine::log::info("==================5");
  updaterInited = true;
  Module& m = module();
  const UpdateFolders dirs = folders();
  const std::string packagedRoot = engine::fs::normaliseRoot(m.environment.packagedRoot);

  std::string error;
  std::optional<Manifest> packaged = readPackagedManifest(packagedRoot, error);
  // Boot goes on without the packaged manifest. The age comparison below is then skipped, and an
  // update folder with a readable manifest is kept.
  if (!packaged) engine::reportError("packaged version.json is unreadable: " + error, "Updater");

  paths().set({dirs.update(), packagedRoot});
  recoverInterruptedSwap(dirs);

  std::optional<Manifest> current;
  if (engine::fs::exists(dirs.update())) {
    current = readManifest(dirs.update() + std::string(kManifestName), error);
    // Holds the reason for deleting the update folder; null keeps it. Equal versions keep it too,
    // as only an older engine or game version counts against it.
    const char* drop = nullptr;
    if (!current) {
      drop = "更新目录的版本文件无法读取";
    } else if (packaged && (checkVersion(current->engineVersion, packaged->engineVersion) ||
                            checkVersion(current->gameVersion, packaged->gameVersion))) {
      drop = "更新目录比安装包旧";
    }
    if (drop) {
      engine::log::info(std::string("更新: ") + drop + ", 删除更新目录");
      if (auto removed = engine::fs::removeFolder(dirs.update()); !removed) engine::log::error(removed.error());
      // Cached lookups could still lead into the folder just removed.
      paths().purgeCache();
      current.reset();
    }
  }
  // Falls back from the update folder's manifest to the packaged one, then to an empty one, so
  // that the next frame has something to load from.
  m.current = current ? std::move(*current) : packaged.value_or(Manifest{});
  engine::log::info("==================6");

  // The lambda reads module().current when it runs. A failed package load is reported, but the
  // scene is shown all the same.
  engine::Director::instance().getScheduler().performInNextFrame([] {
    if (auto loaded = loadPackagesOf(module().current); !loaded) {
      engine::reportError(loaded.error(), "Updater");
    }
    hooks::showLoadingScene();
  });
}

void check(const std::string& headUrl, ResultCallback callback) {
  engine::log::info("==================5");
  Module& m = module();
  // A second request is dropped with its callback uncalled; the running check and its callback are
  // left alone.
  if (m.busy) {
    engine::log::error("更新: 上一次检查还在进行, 忽略本次请求");
    return;
  }
  m.busy = true;
  m.callback = std::move(callback);
  // The deadline is in milliseconds, the frame clock in seconds: the default of 120000 started at
  // second 10 gives 130.
  m.deadlineAt = engine::clock::frameSeconds() + static_cast<double>(m.environment.deadline.count()) / 1000.0;

  std::string error;
  // Read from disk again for each check, replacing what boot() or an earlier check left in
  // m.current.
  std::optional<Manifest> current = readCurrentManifest(error);
  if (!current) {
    engine::log::error("更新: 当前版本文件无法读取: " + error);
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  m.current = std::move(*current);

  // Trailing slashes go, as the manifest name and the pump's keys are joined with their own "/".
  // An address of nothing but the scheme loses its slashes too and fails the prefix test below,
  // which is case-sensitive.
  std::string base = headUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.rfind("https://", 0) != 0 || base.size() <= 8) {
    engine::log::error("更新: 更新地址必须是 HTTPS 地址 (updateBaseUrl = \"" + headUrl + "\")");
    finish(UPDATE_NET_ERROR, -1);
    return;
  }
  m.baseUrl = base;

  engine::net::HttpRequest request;
  request.url = base + "/" + std::string(kManifestName);
  request.timeout = m.environment.manifestTimeout;
  // The request needs the polling in onFrame() to move on; finish() and stop() end it again.
  startFrameUpdate();
  m.manifestRequest = client().send(std::move(request), onManifestReply);
}

}  // namespace

void configure(Environment environment) {
  Module& m = module();
  if (m.busy) {
    engine::log::error("更新: 检查进行中, 不能更改设置");
    return;
  }
  m.environment = std::move(environment);
  // The old client was built from the previous settings; client() makes a new one when it is next
  // needed.
  m.client.reset();
}

void init(const std::string& headUrl, ResultCallback callback) {
  // The flag stays set after a failed check or a reinstall result, so the next call checks again;
  // after UPDATE_DONE or reset() it boots.
  if (!updaterInited) {
    boot();
  } else {
    check(headUrl, std::move(callback));
  }
}

void reset() { updaterInited = false; }

bool isInited() { return updaterInited; }

bool isBusy() { return module().busy; }

// Repeats the clearing of finish() without its callback. Destroying the pump cancels its
// downloads, and the boot flag stays as it was.
void stop() {
  Module& m = module();
  m.pump.reset();
  if (m.manifestRequest != 0 && m.client) m.client->cancel(m.manifestRequest);
  m.manifestRequest = 0;
  m.callback = nullptr;
  m.busy = false;
  stopFrameUpdate();
}

}  // namespace Updater
