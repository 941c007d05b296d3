#include "engine/codec/Json.h"

namespace engine::codec {

std::optional<Json> parseJson(std::string_view text, JsonError* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    if (error != nullptr) {
      error->byte = e.byte;
      error->reason = "not valid JSON at byte " + std::to_string(e.byte);
    }
  } catch (const std::exception&) {
    if (error != nullptr) {
      error->byte = 0;
      error->reason = "not valid JSON";
    }
  }
  return std::nullopt;
}

std::string dumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::codec
