#pragma once
// Scenes and popups are made by name from registered factories. Names are
// plain keys: the lesson templates' dotted names ("pinyinCourse.step3.Writing")
// are names, not paths. Registering a name again replaces its factory.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class BaseScene;
class BaseLayer;

// Constructor arguments of a scene or popup; an empty std::any is an absent
// argument.
using Args = std::vector<std::any>;
using Callback = std::function<void()>;

using SceneFactory = std::function<std::shared_ptr<BaseScene>(const Args&)>;
using PopupFactory = std::function<std::shared_ptr<BaseLayer>(const Args&)>;

void registerScene(const std::string& name, SceneFactory factory);
void registerPopup(const std::string& name, PopupFactory factory);
void unregisterScene(const std::string& name);
void unregisterPopup(const std::string& name);
bool hasScene(std::string_view name);
bool hasPopup(std::string_view name);

// Throw std::runtime_error naming the scene or popup when none is registered
// under the name; a factory's own error goes through unchanged.
std::shared_ptr<BaseScene> createScene(const std::string& name, const Args& args);
std::shared_ptr<BaseLayer> createPopup(const std::string& name, const Args& args);

// Registers every scene and popup of the app.
void registerAppScreens();

// Argument `index` as a T; `fallback` when it is absent (missing, an empty
// std::any or an empty function). A value of another type is an error that
// names the index. A text may be given as std::string or as a C string.
template <typename T>
T argAt(const Args& args, std::size_t index, T fallback = T{}) {
  if (index >= args.size() || !args[index].has_value()) return fallback;
  const std::any& value = args[index];
  if (const T* typed = std::any_cast<T>(&value)) {
    if constexpr (requires { static_cast<bool>(*typed); } && !std::is_arithmetic_v<T>) {
      if (!static_cast<bool>(*typed)) return fallback;
    }
    return *typed;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* text = std::any_cast<const char*>(&value)) return *text ? std::string(*text) : fallback;
  }
  throw std::invalid_argument("argument " + std::to_string(index + 1) + " has the wrong type (" +
                              value.type().name() + ")");
}
