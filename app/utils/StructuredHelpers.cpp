/*
 * Works on JSON values as lists and records, with one set of functions for both kinds. The two
 * keyed copies share combine and differ only in the clash rule they pass; copyTable and join
 * ignore keys and append values. A Key holds either a position or a name, and hasKey checks that
 * it suits the container before removeKey uses it. The walking orders return separate key lists,
 * with sortIterator sorting what iterator collects. Apart from the shared empty record's
 * constants, no state is kept here.
 */
#include "app/utils/StructuredHelpers.h"

#include <algorithm>

#include "app/utils/GlobalHelpers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fs/Files.h"

namespace helpers {

namespace {

bool structured(const Json& value) { return value.is_object() || value.is_array(); }

// The target for combining with `source`: a new value of its kind when none.
Json& matchKind(const Json& source, Json& target, const char* what) {
  // A null target takes the source's kind. The structured check below is still needed after the
  // list comparison: a number as target and a record as source are both "not a list" and would
  // otherwise pass.
  if (target.is_null()) target = source.is_array() ? Json::array() : Json::object();
  if (target.is_array() != source.is_array() || !structured(target)) {
    throw std::invalid_argument(std::string(what) + ": a list and a record do not combine");
  }
  return target;
}

// Gaps are filled first: a record with "0" and "2" gives "1".
std::string freeNumberName(const Json& record) {
  std::size_t n = 0;
  while (record.contains(std::to_string(n))) ++n;
  return std::to_string(n);
}

// What combine does with an entry whose index or name the target already has.
enum class Clash { Replace, Keep, Append };

Json combine(const Json& source, Json target, Clash clash, const char* what) {
  // A plain or null source leaves the target as it came, so a null target stays null instead of
  // becoming an empty container.
  if (!structured(source)) return target;
  matchKind(source, target, what);
  if (source.is_array()) {
    for (std::size_t i = 0; i < source.size(); ++i) {
      // The size is read again on each pass, as the target may grow. With source [1,2,3] and
      // target [9], Replace gives [1,2,3], Keep gives [9,2,3] and Append gives [9,1,2,3].
      if (i >= target.size() || clash == Clash::Append) {
        target.push_back(source[i]);
      } else if (clash == Clash::Replace) {
        target[i] = source[i];
      }
    }
    return target;
  }
  for (const auto& [name, value] : source.items()) {
    if (clash == Clash::Replace || !target.contains(name)) {
      target[name] = value;
    } else if (clash == Clash::Append) {
      // The target's own entry stays: {"a":1} into {"a":2} gives {"a":2,"0":1}.
      target[freeNumberName(target)] = value;
    }
  }
  return target;
}

// A position never matches a record, nor a name a list, so position 0 does not find the name "0".
// A value that is neither list nor record matches no key.
bool sameKeyKind(const Json& container, const Key& key) {
  return container.is_array() ? std::holds_alternative<std::size_t>(key)
                              : container.is_object() && std::holds_alternative<std::string>(key);
}

bool defaultLess(const Key& a, const Key& b) { return a < b; }

}  // namespace

// --- the shared empty record --------------------------------------------------

const Json& ReadOnlyRecord::value() const {
  static const Json record = Json::object();
  return record;
}

const Json& ReadOnlyRecord::operator[](const std::string&) const {
  // One static null serves every lookup, so the returned reference stays valid after the call and
  // reading a name never inserts it.
  static const Json none;
  return none;
}

void ReadOnlyRecord::set(const std::string&, const Json&) const { throw ReadOnlyError(); }
void ReadOnlyRecord::append(const Json&) const { throw ReadOnlyError(); }
void ReadOnlyRecord::erase(const std::string&) const { throw ReadOnlyError(); }

const ReadOnlyRecord& empty() {
  static const ReadOnlyRecord record;
  return record;
}

// --- copies and joins -------------------------------------------------------

Json copy(const Json& source, Json target, bool replace) {
  // The target is held by value, so a caller that passes its variable without moving it must
  // assign the result to see the change.
  return combine(source, std::move(target), replace ? Clash::Replace : Clash::Keep, "copy");
}

Json deepCopy(const Json& source, Json target, bool replace) {
  return combine(source, std::move(target), replace ? Clash::Replace : Clash::Append, "deepCopy");
}

Json copyTable(const Json& source, Json target) {
  if (target.is_null()) target = Json::array();
  // Checked before the source is looked at, so a record as target throws even when there is
  // nothing to append.
  if (!target.is_array()) throw std::invalid_argument("copyTable: the target is not a list");
  if (structured(source)) {
    for (const auto& value : source) target.push_back(value);
  }
  return target;
}

Json join(const std::vector<Json>& values) {
  Json list = Json::array();
  for (const auto& value : values) {
    // Only one level is opened: [1,[2]], 3 and null join to [1,[2],3,null].
    if (structured(value)) {
      for (const auto& entry : value) list.push_back(entry);
    } else {
      list.push_back(value);
    }
  }
  return list;
}

// --- removals -----------------------------------------------------------------

bool rmArrayValue(Json& list, const Json& value) {
  if (!list.is_array()) return false;
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool rmMapValue(Json& record, const Json& value) {
  if (!record.is_object()) return false;
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (*it == value) {
      // Erasing invalidates the iterator, so the function returns at once and later equal entries
      // stay.
      record.erase(it);
      return true;
    }
  }
  return false;
}

bool removeValue(Json& container, const Json& value) {
  return container.is_array() ? rmArrayValue(container, value) : rmMapValue(container, value);
}

std::optional<Json> removeKey(Json& container, const Key& key) {
  // This check also guards the std::get calls and the index below, which need a key of the right
  // kind that exists.
  if (!hasKey(container, key)) return std::nullopt;
  if (container.is_array()) {
    const std::size_t at = std::get<std::size_t>(key);
    // Moved out before the erase, which destroys the slot.
    Json removed = std::move(container[at]);
    container.erase(at);
    return removed;
  }
  const auto it = container.find(std::get<std::string>(key));
  Json removed = std::move(*it);
  container.erase(it);
  return removed;
}

// --- look-ups -------------------------------------------------------------------

bool hasKey(const Json& container, const Key& key) {
  if (!sameKeyKind(container, key)) return false;
  if (container.is_array()) return std::get<std::size_t>(key) < container.size();
  return container.contains(std::get<std::string>(key));
}

std::size_t size(const Json& container) { return structured(container) ? container.size() : 0; }

bool contains(const Json& container, const Json& value) {
  return !container.is_null() && !value.is_null() && hasValue(container, value);
}

bool include(const Json& container, const Json& element) {
  // Iterating over a plain JSON value yields the value itself, so without this check 5 would count
  // as including 5.
  if (!structured(container)) return false;
  return std::find(container.begin(), container.end(), element) != container.end();
}

bool includes(const Json& container, const Json& elements) {
  if (!structured(elements)) return include(container, elements);
  // An empty list or record of elements gives true for any container, even null.
  return std::all_of(elements.begin(), elements.end(),
                     [&container](const Json& element) { return include(container, element); });
}

// An empty record counts as a list here, so isMap is false for it, although the functions that
// test is_array() directly still treat it as a record.
bool isArray(const Json& value) { return value.is_array() || (value.is_object() && value.empty()); }

bool isMap(const Json& value) { return structured(value) && !isArray(value); }

std::optional<Key> getKey(const Json& container, const Json& value) {
  if (container.is_array()) {
    auto it = std::find(container.begin(), container.end(), value);
    if (it == container.end()) return std::nullopt;
    return Key{static_cast<std::size_t>(it - container.begin())};
  }
  if (container.is_object()) {
    for (const auto& [name, entry] : container.items()) {
      if (entry == value) return Key{name};
    }
  }
  return std::nullopt;
}

std::string getKeyName(const Json& container, const Json& value) {
  const auto key = getKey(container, value);
  // An empty result is also what a value stored under the name "" gives; use getKey to tell the
  // two apart.
  if (!key) return {};
  if (const auto* position = std::get_if<std::size_t>(&*key)) return std::to_string(*position);
  return std::get<std::string>(*key);
}

bool equal(const Json& a, const Json& b) { return a == b; }

// --- walking orders -------------------------------------------------------------

std::vector<Key> iterator(const Json& container) {
  std::vector<Key> keys;
  if (container.is_array()) {
    for (std::size_t i = 0; i < container.size(); ++i) keys.emplace_back(i);
  } else if (container.is_object()) {
    for (const auto& [name, value] : container.items()) keys.emplace_back(name);
  }
  return keys;
}

std::vector<std::size_t> randomIterator(const Json& list) {
  std::vector<std::size_t> positions;
  if (!list.is_array()) return positions;
  for (std::size_t i = 0; i < list.size(); ++i) positions.push_back(i);
  const long long n = static_cast<long long>(positions.size());
  // Each pass fixes position i by a swap with itself or a later one, and earlier positions are not
  // touched again. The last has nothing left to swap with, so three entries take two passes and an
  // empty list takes none.
  for (long long i = 0; i + 1 < n; ++i) {
    std::swap(positions[i], positions[engine::random::uniform(i, n - 1)]);
  }
  return positions;
}

std::vector<Key> sortIterator(const Json& container, const std::function<bool(const Key&, const Key&)>& less) {
  std::vector<Key> keys = iterator(container);
  // An empty std::function would throw when called, hence the separate branch. The sort is stable,
  // so keys that `less` ranks equal keep the order iterator gave them. By default names compare as
  // text, which puts "10" before "2".
  if (less) {
    std::stable_sort(keys.begin(), keys.end(), less);
  } else {
    std::stable_sort(keys.begin(), keys.end(), defaultLess);
  }
  return keys;
}

// --- saving ---------------------------------------------------------------------

bool save(const Json& value, const std::string& path, const std::string& name) {
  std::string text = name.empty() ? std::string() : name + " = ";
  // The replace handler writes a substitute character for invalid UTF-8, where the default handler
  // would throw and nothing would be saved. Other non-ASCII text is written as it is, not escaped.
  text += value.dump(2, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  const auto status = engine::fs::writeFile(path, text);
  if (!status) engine::log::error("save: " + status.error());
  return status.ok();
}

}  // namespace helpers
