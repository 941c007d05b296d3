#include "engine/codec/Json.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine::codec {

namespace {

std::atomic<bool> g_logFailures{false};

// The parser's own description without its "last read: '...'" part, which
// quotes the input.
std::string describeWithoutInput(const char* what) {
  std::string_view text = what;
  if (auto colon = text.find(": "); colon != std::string_view::npos) text.remove_prefix(colon + 2);
  if (auto quoted = text.find("; last read"); quoted != std::string_view::npos) text = text.substr(0, quoted);
  return std::string(text);
}

std::optional<Json> fail(JsonError failure, JsonError* error) {
  if (g_logFailures.load(std::memory_order_relaxed)) log::warn("JSON decoding failed: " + failure.reason);
  if (error != nullptr) *error = std::move(failure);
  return std::nullopt;
}

// Byte offset (1-based) of the first bracket that opens a level deeper than
// the limit; 0 when the text stays within it. Brackets inside strings don't
// count.
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

}  // namespace

void setLogJsonFailures(bool on) { g_logFailures.store(on, std::memory_order_relaxed); }

bool logsJsonFailures() { return g_logFailures.load(std::memory_order_relaxed); }

std::optional<Json> parseJson(std::string_view text, JsonError* error) {
  if (const std::size_t at = tooDeepAt(text)) {
    return fail({at, "not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
                         std::to_string(at)},
                error);
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    return fail({e.byte, "not valid JSON at byte " + std::to_string(e.byte) + " (" + describeWithoutInput(e.what()) + ")"},
                error);
  } catch (const std::exception&) {
    return fail({0, "not valid JSON"}, error);
  }
}

std::string dumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::codec
