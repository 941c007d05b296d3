#pragma once
// Typed access to the app's one key-value store. Every value is kept as text:
// booleans as "true"/"false", numbers in decimal (whole numbers without a
// point), texts as they are, records and lists as JSON text. Each save is
// flushed to the file (atomically, by the engine's store).
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"

namespace LocalStorageMgr {

// A null value is refused with the error "LocalStorageMgr试图保存非法的数据"
// and nothing is stored; false then, and when the write failed.
bool saveDataByKey(std::string_view key, const engine::codec::Json& value);

// The stored text; empty when the key is missing.
std::string getStringByKey(std::string_view key);
// False for a missing text, "", "false" and "0" (exactly); true otherwise.
bool getBooleanByKey(std::string_view key);
// 0 for a missing or empty text; none when the text is not a number.
std::optional<double> getNumberByKey(std::string_view key);
// None for a missing or empty text, one that is not JSON, and JSON that is
// not a record or a list.
std::optional<engine::codec::Json> getTableByKey(std::string_view key);

void deleteXMLFile();
// Starts the store afresh: the same as deleteXMLFile.
void initData();
bool isXMLFileExist();
std::string getXMLFilePath();

}  // namespace LocalStorageMgr
