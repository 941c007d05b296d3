#pragma once
// Helpers for structured values (records and lists): copies, joins,
// removals, key and value look-ups, walking orders, deep equality and saving.
//
// Keys are a record's names or a list's positions (from 0). Where two values
// are combined by key, a list goes with a list and a record with a record;
// mixing them raises std::invalid_argument.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/codec/Json.h"

namespace helpers {

using Json = engine::codec::Json;
// A list position or a record name.
using Key = std::variant<std::size_t, std::string>;

// --- the shared empty record --------------------------------------------------

struct ReadOnlyError : std::logic_error {
  ReadOnlyError() : std::logic_error("This is a read-only table!") {}
};

// An empty record shared by everyone: reads find nothing, writes raise
// ReadOnlyError.
class ReadOnlyRecord {
 public:
  const Json& value() const;
  operator const Json&() const { return value(); }
  // Always none.
  const Json& operator[](const std::string& key) const;
  [[noreturn]] void set(const std::string& key, const Json& value) const;
  [[noreturn]] void append(const Json& value) const;
  [[noreturn]] void erase(const std::string& key) const;
};

const ReadOnlyRecord& empty();

// --- copies and joins -------------------------------------------------------

// Puts the entries of `source` into `target` (a new value of the source's
// kind when none) and returns it; with replace false, entries the target
// already has are kept. Anything but a record or list copies nothing.
Json copy(const Json& source, Json target = nullptr, bool replace = true);
// As copy, but with replace false an entry whose key the target already has
// is appended instead: at the end of a list, or in a record under the first
// free whole-number name ("0", "1", ...).
Json deepCopy(const Json& source, Json target = nullptr, bool replace = false);
// Appends every value of `source` (a record's in name order) to the list.
Json copyTable(const Json& source, Json target = Json::array());
// The values of every value in one new list; a value that is not a record or
// list adds itself.
Json join(const std::vector<Json>& values);

// --- removals -----------------------------------------------------------------

// Remove the first entry equal to `value`; true when one was removed.
bool rmArrayValue(Json& list, const Json& value);
bool rmMapValue(Json& record, const Json& value);
// rmArrayValue for a list, rmMapValue for a record.
bool removeValue(Json& container, const Json& value);
// The removed value; none when there was no such key.
std::optional<Json> removeKey(Json& container, const Key& key);

// --- look-ups -------------------------------------------------------------------

bool hasKey(const Json& container, const Key& key);
// Entries of a record or list; 0 for anything else.
std::size_t size(const Json& container);
inline std::size_t count(const Json& container) { return size(container); }
// As hasValue, and false when either is none.
bool contains(const Json& container, const Json& value);
// Whether some entry equals the element, records and lists compared field by
// field.
bool include(const Json& container, const Json& element);
// Whether every value of `elements` (a list or record) is included; any other
// value counts as a list of itself.
bool includes(const Json& container, const Json& elements);
// A list, or a record without entries (its keys are exactly the positions 0..n-1).
bool isArray(const Json& value);
// A record or list that is not an array.
bool isMap(const Json& value);
// The key of the first entry equal to the value.
std::optional<Key> getKey(const Json& container, const Json& value);
// The same as text (a position in decimal); "" when there is none.
std::string getKeyName(const Json& container, const Json& value);
// Deep equality (numbers compare by value: 1 equals 1.0).
bool equal(const Json& a, const Json& b);

// --- walking orders -------------------------------------------------------------
// Each returns the keys to walk, taken once: later changes to the value do
// not change the walk.

// List positions in order, or record names in name order.
std::vector<Key> iterator(const Json& container);
// The list's positions in a random order (the shared generator).
std::vector<std::size_t> randomIterator(const Json& list);
// The keys ordered by `less` (default: positions ascending, names by text).
std::vector<Key> sortIterator(const Json& container, const std::function<bool(const Key&, const Key&)>& less = {});

// --- saving ---------------------------------------------------------------------

// Writes the value's text form (JSON, indented), after "name = " when a name
// is given; false (and logged) when the file cannot be written.
bool save(const Json& value, const std::string& path, const std::string& name = "");

}  // namespace helpers
