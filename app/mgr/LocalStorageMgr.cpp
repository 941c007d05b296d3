/*
 * Turns JSON values into text for the key-value store and reads that text back as a string,
 * boolean, number or table. No type is stored with a key, so each getter interprets the text on
 * its own and the caller has to ask for the kind that was saved.
 */
#include "app/mgr/LocalStorageMgr.h"

#include "app/app/Services.h"
#include "app/utils/GlobalHelpers.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/storage/Conversions.h"
#include "engine/storage/KeyValueStore.h"

namespace LocalStorageMgr {

namespace {

std::optional<std::string> storedForm(const engine::codec::Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Integers are tested apart from floats so that large ones keep all their digits; a double holds
  // every whole number only up to 2^53.
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return engine::storage::formatDouble(value.get<double>());
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() || value.is_array()) return engine::codec::dumpJson(value);
  return std::nullopt;
}

}  // namespace

bool saveDataByKey(std::string_view key, const engine::codec::Json& value) {
  auto text = storedForm(value);
  if (!text) {
    // Text saved earlier under this key stays as it was.
    engine::reportError("LocalStorageMgr试图保存非法的数据", "LocalStorageMgr");
    return false;
  }
  return keyValueStore().setString(key, *text);
}

std::string getStringByKey(std::string_view key) { return keyValueStore().getString(key); }

bool getBooleanByKey(std::string_view key) {
  const std::string text = getStringByKey(key);
  // The comparison is exact, so "False" and "0.0" read as true.
  return !(text.empty() || text == "false" || text == "0");
}

std::optional<double> getNumberByKey(std::string_view key) {
  const std::string text = getStringByKey(key);
  if (text.empty()) return 0.0;
  return helpers::parseNumber(text);
}

std::optional<engine::codec::Json> getTableByKey(std::string_view key) {
  const std::string text = getStringByKey(key);
  if (text.empty()) return std::nullopt;
  auto value = engine::codec::parseJson(text);
  if (!value || !(value->is_object() || value->is_array())) return std::nullopt;
  return value;
}

// The login record, the study settings and the device id share this file, so they go together.
void deleteXMLFile() { keyValueStore().deleteFile(); }

void initData() { deleteXMLFile(); }

bool isXMLFileExist() { return keyValueStore().fileExists(); }

std::string getXMLFilePath() { return keyValueStore().path(); }

}  // namespace LocalStorageMgr
