/*
 * Holds two separate name-to-factory maps, one for scenes and one for popups, so the same name may
 * be used in both. The register functions fill them at start-up; createScene and createPopup look
 * a name up and call its factory with the arguments.
 */
#include "app/app/SceneRegistry.h"

#include <map>

namespace {

// std::less<> allows look-ups by string_view without making a std::string.
template <typename Factory>
using FactoryMap = std::map<std::string, Factory, std::less<>>;

FactoryMap<SceneFactory>& scenes() {
  // A local static is built on first use, so registering works even during the start-up of other
  // static objects.
  static FactoryMap<SceneFactory> map;
  return map;
}

FactoryMap<PopupFactory>& popups() {
  static FactoryMap<PopupFactory> map;
  return map;
}

}  // namespace

void registerScene(const std::string& name, SceneFactory factory) { scenes()[name] = std::move(factory); }
void registerPopup(const std::string& name, PopupFactory factory) { popups()[name] = std::move(factory); }
void unregisterScene(const std::string& name) { scenes().erase(name); }
void unregisterPopup(const std::string& name) { popups().erase(name); }
bool hasScene(std::string_view name) { return scenes().find(name) != scenes().end(); }
bool hasPopup(std::string_view name) { return popups().find(name) != popups().end(); }

std::shared_ptr<BaseScene> createScene(const std::string& name, const Args& args) {
  const auto it = scenes().find(name);
  // A factory that is an empty function counts as unregistered; calling it would throw
  // bad_function_call, which names no scene.
  if (it == scenes().end() || !it->second) throw std::runtime_error("no scene named \"" + name + "\"");
  return it->second(args);
}

std::shared_ptr<BaseLayer> createPopup(const std::string& name, const Args& args) {
  const auto it = popups().find(name);
  if (it == popups().end() || !it->second) throw std::runtime_error("no popup named \"" + name + "\"");
  return it->second(args);
}
