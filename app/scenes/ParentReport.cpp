// The parent centre's learning report: the learned lessons eight to a row
// (green with three stars, red below), the three-star count, the study days
// and one bar per lesson category.
#include <algorithm>
#include <cmath>

#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/scenes/Parent.h"
#include "app/utils/PinyinNames.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// Must match the row template, whose cells are named block_1 to block_8.
constexpr int kCellsPerRow = 8;
constexpr float kLetterScale = 0.4f;
constexpr engine::Color3B kMastered{120, 221, 59};
constexpr engine::Color3B kNotMastered{251, 90, 64};
constexpr const char* kLetterName = "letter";

// The lesson's letter picture; null for an id the lesson list lacks.
engine::SpritePtr letterFor(int courseId) {
  const CourseRecord* course = CourseMgr::getCourseConfig(courseId);
  // The caller hides the cell when it gets null.
  if (!course) return nullptr;
  const std::string frame = PinyinNames::letterFrame(PinyinNames::LetterSheet::QiPy1,
                                                     CourseMgr::CourseTypeName(courseId), course->content);
  // Looks the frame up by name in the frame cache, so the letter sheet has to be loaded first;
  // initReportPanel() does that before its row loop.
  return engine::Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

// Builds the rows by cloning the hidden template, then fills in the totals and the category bars.
// It runs on the first visit to the tab, so the figures are those of that moment.
void Parent::initReportPanel() {
  auto* list = field<engine::ui::ListView>("ListView_learned");
  list->removeAllItems();
  std::vector<std::string> ids = PlayerInfoMgr::getStudiedCourseIds();
  // Ids are strings and sort character by character, so "10" comes before "9".
  std::sort(ids.begin(), ids.end());
  const int n = static_cast<int>(ids.size());
  // With no studied lessons there are no letters to draw, and the sheet is not loaded.
  if (n > 0) {
    engine::spriteFrameCache().addSpriteFramesWithFile(
        PinyinNames::letterSheetFile(PinyinNames::LetterSheet::QiPy1));
  }
  auto* templ = field<engine::ui::Widget>("cellRowTempl");
  // Rounds up, so a partly filled last row is counted: 17 lessons give (17 + 7) / 8 = 3 rows, and
  // none give 0.
  const int rows = (n + kCellsPerRow - 1) / kCellsPerRow;
  for (int row = 1; row <= rows; ++row) {
    auto line = templ->clone();
    // The template was hidden by fitBy(), so the clone is shown explicitly.
    line->setVisible(true);
    list->pushBackCustomItem(line);
    for (int j = 1; j <= kCellsPerRow; ++j) {
      // Position in the whole list, counted from 1: row 2, cell 3 is 11, read as ids[10]. In the
      // last row k can pass n; those cells get no letter and are hidden.
      const int k = kCellsPerRow * (row - 1) + j;
      engine::Node* cell = line->getChildByName("block_" + std::to_string(j));
      if (!cell) continue;
      const int courseId = k <= n ? std::atoi(ids[k - 1].c_str()) : 0;
      engine::SpritePtr letter = k <= n ? letterFor(courseId) : nullptr;
      // A lesson the list lacks (a record from another lesson list) has nothing to show.
      cell->setVisible(letter != nullptr);
      if (!letter) continue;
      letter->setName(kLetterName);
      letter->setScale(kLetterScale);
      // The letter becomes a child of the row, not of the cell, so the cell's position can be used
      // as it is. Order 1 draws it above the cell.
      letter->setPosition(cell->getPosition());
      line->addChild(letter, 1);
      cell->setColor(PlayerInfoMgr::getStarCntByCouurseId(courseId) >= 3 ? kMastered : kNotMastered);
    }
  }
  field<engine::ui::Text>("Text_pinyin3xin")->setString(std::to_string(PlayerInfoMgr::get3XinCourseCnt()));
  field<engine::ui::Text>("Text_days")->setString(std::to_string(PlayerInfoMgr::getStudyDays()));
  for (int type = 1; type <= 5; ++type) {
    const auto count = PlayerInfoMgr::getStudiedCntByType(type);
    engine::Node* bar = field("loadingbarBg_" + std::to_string(type));
    if (auto* loading = bar->getChildByName<engine::ui::LoadingBar>("LoadingBar")) {
      // A category without lessons shows an empty bar and avoids dividing by zero. Multiplying by
      // 100.f first keeps the division in floating point: 3 of 12 gives 25.
      loading->setPercent(count.total > 0 ? 100.f * count.count / count.total : 0.f);
    }
    if (auto* per = bar->getChildByName<engine::ui::Text>("per")) {
      per->setString(std::to_string(count.count) + " / " + std::to_string(count.total));
    }
  }
}
