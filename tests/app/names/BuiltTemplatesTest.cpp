// names.py's list of built templates is the set of templates whose scene the
// app registers: a template built without its names listed (or listed as
// built before its scene exists) fails here.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "NamesScript.h"
#include "app/app/SceneRegistry.h"
#include "app/data/LessonTables.h"
#include "engine/fs/SearchPaths.h"

namespace {

std::set<int> listedAsBuilt() {
  std::set<int> ids;
  std::istringstream lines(runNamesScript("built"));
  for (int id; lines >> id;) ids.insert(id);
  return ids;
}

TEST(BuiltTemplates, AreTheTemplatesWhoseSceneIsRegistered) {
  const auto saved = engine::fs::searchPaths().roots();
  engine::fs::searchPaths().set({"res/"});
  ASSERT_TRUE(LessonTables::load());
  registerAppScreens();

  const std::set<int> listed = listedAsBuilt();
  std::set<int> registered;
  for (const TempletRecord& templet : TempletConfig())
    if (hasScene(templet.path)) registered.insert(templet.id);
  for (int id : listed) EXPECT_TRUE(registered.count(id)) << "names.py lists template " << id << " as built";
  for (int id : registered)
    EXPECT_TRUE(listed.count(id)) << "template " << id << " is registered; mark it built=True in names.py";

  LessonTables::reset();
  engine::fs::searchPaths().set(saved);
}

}  // namespace
