/*
 * Takes the scene's size once, at construction, from the director singleton.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() { setContentSize(Director::instance().getVisibleSize()); }

}  // namespace engine
