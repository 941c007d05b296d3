/*
 * Plays a video address through a GStreamer playbin and shows its newest decoded frame in a child
 * sprite. play() builds the pipeline when there is none, hands it the address and asks for the
 * playing state; the outcome arrives later as bus messages, which update() drains before it pulls
 * a frame. playing_ follows what the pipeline has reported, while active_ runs from the request to
 * play until stop, end or failure, pauses included. Event handlers may call back into the player,
 * so pipeline_ is tested again after events sent from the bus loop.
 */
#include "engine/ui/GstVideoPlayer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {

// The outcome of the single attempt stays in the statics, so after a failure each later caller
// gets the same error text without a second try.
bool initGstreamer(std::string& error) {
  static std::once_flag once;
  static bool ok = false;
  static std::string failure;
  std::call_once(once, [] {
    GError* err = nullptr;
    ok = gst_init_check(nullptr, nullptr, &err);
    if (!ok) failure = err ? err->message : "gst_init failed";
    if (err) g_error_free(err);
  });
  error = failure;
  return ok;
}

// Source elements differ by address scheme: a file source has no TLS properties, and setting an
// unknown property makes GObject log a warning.
void setIfPresent(GstElement* element, const char* property, const GValue* value) {
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), property)) {
    g_object_set_property(G_OBJECT(element), property, value);
  }
}

// A new source of the playbin (souphttpsrc for https): strict TLS, and the
// CA file when there is one.
void onSourceSetup(GstElement*, GstElement* source, gpointer data) {
  // The pointer leads to the caFile member of the Pipeline that owns this playbin, so the string
  // lives at least as long as the signal can fire.
  const auto* caFile = static_cast<const std::string*>(data);
  GValue strict = G_VALUE_INIT;
  g_value_init(&strict, G_TYPE_BOOLEAN);
  g_value_set_boolean(&strict, TRUE);
  setIfPresent(source, "ssl-strict", &strict);
  g_value_unset(&strict);
  if (caFile->empty()) return;
  GValue file = G_VALUE_INIT;
  g_value_init(&file, G_TYPE_STRING);
  g_value_set_string(&file, caFile->c_str());
  setIfPresent(source, "ssl-ca-file", &file);
  g_value_unset(&file);
  GValue system = G_VALUE_INIT;
  g_value_init(&system, G_TYPE_BOOLEAN);
  // With a CA file given, the system's store is switched off, so a certificate counts only if that
  // file vouches for it.
  g_value_set_boolean(&system, FALSE);
  setIfPresent(source, "ssl-use-system-ca-file", &system);
  g_value_unset(&system);
}

GstElement* fakeSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  // A fakesink by default swallows data as fast as it comes; with sync it waits for each buffer's
  // time, so a ten second video still takes ten seconds.
  if (sink) g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

std::string toUri(const std::string& address) {
  if (address.find("://") != std::string::npos) return address;
  GError* err = nullptr;
  gchar* uri = gst_filename_to_uri(address.c_str(), &err);
  if (err) g_error_free(err);
  std::string result = uri ? uri : address;
  g_free(uri);
  return result;
}

}  // namespace

// Owns one reference to each of its three GStreamer objects, any of which may still be null when
// build() gives up halfway.
struct GstVideoPlayer::Pipeline {
  GstElement* playbin = nullptr;
  GstElement* appsink = nullptr;  // null with a fake video sink
  GstBus* bus = nullptr;
  std::string caFile;

  ~Pipeline() {
    // GStreamer wants an element in the NULL state before its last reference goes; this also ends
    // the streaming threads while caFile, destroyed only after this body, still exists.
    if (playbin) gst_element_set_state(playbin, GST_STATE_NULL);
    if (bus) gst_object_unref(bus);
    if (appsink) gst_object_unref(appsink);
    if (playbin) gst_object_unref(playbin);
  }
};

// The sprite stays hidden until pullFrame() has a texture for it. Without the scheduled update
// neither bus messages nor frames would ever be taken.
GstVideoPlayer::GstVideoPlayer(GstVideoOptions options) : options_(std::move(options)) {
  picture_ = Sprite::create();
  picture_->setVisible(false);
  addChild(picture_);
  scheduleUpdate();
}

GstVideoPlayer::~GstVideoPlayer() { release(); }

VideoPlayerFactory GstVideoPlayer::factory(GstVideoOptions options) {
  return [options] { return std::make_shared<GstVideoPlayer>(options); };
}

// Works on a local Pipeline and stores it in pipeline_ only once it is complete, so an early
// return destroys the partial one and the next play() starts building afresh.
bool GstVideoPlayer::build() {
  std::string error;
  if (!initGstreamer(error)) {
    fail("GStreamer unavailable: " + error);
    return false;
  }
  auto pipeline = std::make_unique<Pipeline>();
  pipeline->caFile = options_.caFile;
  pipeline->playbin = gst_element_factory_make("playbin", nullptr);
  if (!pipeline->playbin) {
    fail("no playbin element (GStreamer base plugins missing)");
    return false;
  }
  // The factory returns a floating reference; sinking it makes it the one that ~Pipeline()
  // releases.
  gst_object_ref_sink(pipeline->playbin);
  if (options_.fakeAudioSink) g_object_set(pipeline->playbin, "audio-sink", fakeSink(), nullptr);
  if (options_.fakeVideoSink) {
    g_object_set(pipeline->playbin, "video-sink", fakeSink(), nullptr);
  } else {
    GError* err = nullptr;
    // TRUE gives the bin a ghost pad that playbin can link to. The app sink holds at most two
    // frames and drops the oldest, so a slow frame rate skips pictures instead of stalling the
    // sound.
    GstElement* bin = gst_parse_bin_from_description(
        "videoconvert ! videoscale ! video/x-raw,format=RGBA,pixel-aspect-ratio=1/1 ! "
        "appsink name=frames max-buffers=2 drop=true sync=true",
        TRUE, &err);
    if (!bin) {
      fail(std::string("cannot make the video sink: ") + (err ? err->message : "?"));
      if (err) g_error_free(err);
      return false;
    }
    // This returns a new reference, released in ~Pipeline(); the bin itself is floating and is
    // taken over by playbin in the next call.
    pipeline->appsink = gst_bin_get_by_name(GST_BIN(bin), "frames");
    g_object_set(pipeline->playbin, "video-sink", bin, nullptr);
  }
  g_signal_connect(pipeline->playbin, "source-setup", G_CALLBACK(onSourceSetup), &pipeline->caFile);
  pipeline->bus = gst_element_get_bus(pipeline->playbin);
  pipeline_ = std::move(pipeline);
  return true;
}

void GstVideoPlayer::release() {
  setPlaying(false);
  pipeline_.reset();
}

void GstVideoPlayer::play() {
  if (getURL().empty()) {
    fail("no address to play");
    return;
  }
  if (!pipeline_ && !build()) return;
  GstState state = GST_STATE_NULL;
  // A timeout of 0 reads the current state without waiting. The address is set only in NULL or
  // READY, so a paused video resumes where it was, while a stopped or completed one starts from
  // the beginning.
  gst_element_get_state(pipeline_->playbin, &state, nullptr, 0);
  if (state <= GST_STATE_READY) {
    g_object_set(pipeline_->playbin, "uri", toUri(getURL()).c_str(), nullptr);
  }
  // Comes before the state change so that fail() can take it back when the start is refused.
  setActive(true);
  if (gst_element_set_state(pipeline_->playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    fail("cannot start " + getURL());
  }
}

void GstVideoPlayer::stop() {
  // Read before setPlaying(false) clears it. A paused video is still active and sends Stopped; a
  // second stop() sends nothing.
  const bool wasActive = active_;
  if (pipeline_) gst_element_set_state(pipeline_->playbin, GST_STATE_NULL);
  setPlaying(false);
  if (wasActive) sendEvent(VideoEvent::Stopped);
}

void GstVideoPlayer::cleanup() {
  release();
  VideoPlayer::cleanup();
}

// Only false touches active_: play() has already set it by the time the pipeline reports that it
// is playing.
void GstVideoPlayer::setPlaying(bool playing) {
  playing_ = playing;
  if (!playing) setActive(false);
}

void GstVideoPlayer::setActive(bool active) {
  // Passing on changes alone keeps the notes paired, one false for each true, however often
  // release(), stop() and fail() run.
  if (active == active_) return;
  active_ = active;
  noteActiveVideo(active);
}

void GstVideoPlayer::fail(const std::string& why) {
  log::error("video: " + why);
  if (pipeline_) gst_element_set_state(pipeline_->playbin, GST_STATE_NULL);
  setPlaying(false);
  pendingError_ = true;  // sent from the next update, never inside play()
}

void GstVideoPlayer::update(float) {
  if (pendingError_) {
    // Cleared before the event, so a handler that calls play() and fails again gets its error in a
    // later update.
    pendingError_ = false;
    sendEvent(VideoEvent::Error);
  }
  if (!pipeline_) return;
  // A handler run from drainBus() may drop the owner's last reference; this one keeps the node
  // alive to the end of the update.
  auto keep = weak_from_this().lock();
  drainBus();
  if (pipeline_) pullFrame();
}

void GstVideoPlayer::drainBus() {
  // Tested on each pass, because a handler may have called cleanup(), which destroys the pipeline
  // and its bus.
  while (pipeline_) {
    GstMessage* message = gst_bus_pop(pipeline_->bus);
    if (!message) return;
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_STATE_CHANGED:
        // The elements inside the playbin post state changes too; only the playbin's own describe
        // the whole video.
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline_->playbin)) {
          GstState old = GST_STATE_NULL, now = GST_STATE_NULL;
          gst_message_parse_state_changed(message, &old, &now, nullptr);
          if (now == GST_STATE_PLAYING && !playing_) {
            setPlaying(true);
            sendEvent(VideoEvent::Playing);
          } else if (now == GST_STATE_PAUSED && old == GST_STATE_PLAYING && playing_) {
            // Set directly, not through setPlaying(), so that a paused video stays active.
            playing_ = false;
            sendEvent(VideoEvent::Paused);
          }
        }
        break;
      case GST_MESSAGE_EOS:
        // Going down to READY also passes from PLAYING to PAUSED, but by the time that message is
        // popped playing_ is false, so no Paused event follows Completed.
        gst_element_set_state(pipeline_->playbin, GST_STATE_READY);
        setPlaying(false);
        sendEvent(VideoEvent::Completed);
        break;
      case GST_MESSAGE_ERROR: {
        GError* err = nullptr;
        gchar* debug = nullptr;
        gst_message_parse_error(message, &err, &debug);
        log::error(std::string("video: ") + (err ? err->message : "error") + " (" + getURL() + ")");
        if (err) g_error_free(err);
        g_free(debug);
        gst_element_set_state(pipeline_->playbin, GST_STATE_NULL);
        setPlaying(false);
        sendEvent(VideoEvent::Error);
        break;
      }
      default:
        break;
    }
    gst_message_unref(message);
  }
}

void GstVideoPlayer::pullFrame() {
  if (!pipeline_->appsink) return;
  GstSample* latest = nullptr;
  // Never waits, and keeps only the newest of the queued samples; framesShown_ therefore counts
  // pictures shown, not frames decoded.
  while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(pipeline_->appsink), 0)) {
    if (latest) gst_sample_unref(latest);
    latest = sample;
  }
  if (!latest) return;
  GstVideoInfo info;
  GstBuffer* buffer = gst_sample_get_buffer(latest);
  GstMapInfo map;
  if (gst_video_info_from_caps(&info, gst_sample_get_caps(latest)) && buffer &&
      gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    Image image;
    image.width = GST_VIDEO_INFO_WIDTH(&info);
    image.height = GST_VIDEO_INFO_HEIGHT(&info);
    const std::size_t row = std::size_t(image.width) * 4;
    const std::size_t stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    // The last row may come without padding. With a width of 3, a height of 2 and a stride of 16,
    // a row is 12 bytes and 16 + 12 = 28 bytes are enough.
    if (image.width > 0 && image.height > 0 && map.size >= stride * (image.height - 1) + row) {
      image.rgba.resize(row * image.height);
      for (int y = 0; y < image.height; ++y) {
        // Copying row by row drops the padding at the end of each, since the image holds its rows
        // without gaps.
        std::memcpy(&image.rgba[row * y], map.data + stride * y, row);
      }
      picture_->setTexture(Texture::fromPremultiplied(std::move(image)));
      picture_->setVisible(true);
      // Taken from the caps, as the image has been moved into the texture.
      lastFrame_ = {float(GST_VIDEO_INFO_WIDTH(&info)), float(GST_VIDEO_INFO_HEIGHT(&info))};
      ++framesShown_;
      placePicture();
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(latest);
}

void GstVideoPlayer::onSizeChanged() {
  VideoPlayer::onSizeChanged();
  placePicture();
}

// Scales the last frame to the content box and centres it. A frame of 800x400 in a box of 400x300
// gives 0.5 and 0.75; keeping the ratio takes 0.5 for both, so it shows at 400x200 with 50 units
// free above and below. Without a frame size there is nothing to divide by.
void GstVideoPlayer::placePicture() {
  if (!picture_ || lastFrame_.width <= 0 || lastFrame_.height <= 0) return;
  const Size box = getContentSize();
  float sx = box.width / lastFrame_.width;
  float sy = box.height / lastFrame_.height;
  if (isKeepAspectRatioEnabled()) sx = sy = std::min(sx, sy);
  picture_->setAnchorPoint({0.5f, 0.5f});
  picture_->setPosition({box.width / 2, box.height / 2});
  picture_->setScaleX(sx);
  picture_->setScaleY(sy);
}

}  // namespace engine::ui
