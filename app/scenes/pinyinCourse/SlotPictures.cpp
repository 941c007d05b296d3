/*
 * Fills skeleton slots with images and loads skeleton data by a folder naming pattern.
 */
#include "app/scenes/pinyinCourse/SlotPictures.h"

#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

void putPictureInSlot(const SkeletonAnimMgr::DisplayPtr& display, const std::string& slot,
                      const std::string& picture, engine::ui::ImageSource source) {
  if (!display) return;
  auto image = engine::ui::ImageView::create();
  if (!image->loadTexture(picture, source)) {
    engine::log::warn("图片不存在: " + picture + "，插槽 " + slot + " 留空");
    return;
  }
  SkeletonAnimMgr::setDisplay(display, slot, image);
}

void loadSkeletonPair(const std::string& folder, const std::string& stem) {
  // No slash is added after folder, so it must bring its own: "a/" and "b" give "a/b/b_ske.json".
  const std::string base = folder + stem + "/" + stem;
  SkeletonAnimMgr::loadData(base + "_ske.json", base + "_tex.json", stem);
}
