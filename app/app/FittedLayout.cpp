/*
 * Loads a layout, centres it under its owner and only then binds and fits its nodes.
 */
#include "app/app/FittedLayout.h"

#include "app/mgr/UiMgr.h"
#include "src/config.h"

engine::NodePtr attachFittedLayout(engine::Node& owner, const std::string& layoutName, LayoutFields& fields) {
  auto root = loadLayoutTree(layoutName);
  root->setAnchorPoint({0.5f, 0.5f});
  owner.addChild(root);
  centreFittedLayout(*root);
  fields.noteLayout(layoutName);
  // Binding comes before doFit, which looks for its panels in fields and would otherwise miss this
  // layout's nodes.
  fields.bindDescendants(*root);
  UiMgr::doFit(fields);
  return root;
}

void centreFittedLayout(engine::Node& root) {
  root.setPosition(config::CONFIG_SCREEN_WIDTH / 2.f, config::CONFIG_SCREEN_HEIGHT / 2.f);
}
