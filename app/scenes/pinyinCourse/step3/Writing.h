#pragma once
// Step 3, "描红": the child watches the item written by a demonstration with
// three voices, then traces it twice on a large letter in the middle of the
// screen, stroke by stroke: guide dots fade in, a hand shows the way until
// the child touches, the invisible pen follows the finger along the stroke
// and leaves ink only inside the letter; a dot stroke is tapped. The first
// three lessons show the four-line grid between the passes; at the end the
// finished letter stands in the grid and, 3 s after the item's sound, the
// template ends.
//
// The record is the one of the lesson's studyOrdeId (record 1 below 1). A
// broken or missing record is reported and the step ends at once. Every
// chain (delays, glides, sound and animation ends) stops with the scene and
// once the template has ended.
#include <memory>
#include <string>
#include <vector>

#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "engine/scene/Action.h"

namespace engine {
class ClippingNode;
class RenderTexture;
}  // namespace engine
namespace engine::ui {
class ImageView;
}

class Alphabet;
class Pen;

class Writing : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 30;
  static constexpr const char* kSceneName = "pinyinCourse.step3.Writing";
  static constexpr const char* kFolder = "pinyinCourse/step3/writing/";
  static constexpr const char* kLayout = "pinyinCourse/step3/writing/layout/WritingLayer";
  static constexpr const char* kPenTypeError = "penType配置错误...............";
  static constexpr int kSmallLetters = 25;
  static constexpr int kLastWithSmallLetters = 29;
  static constexpr int kLastWithGridDemo = 3;
  static constexpr float kStampStep = 3.f;
  static constexpr float kEndDelay = 3.f;

  static std::shared_ptr<BaseScene> create(const Args& args);
  Writing();
  std::string_view className() const override { return "Writing"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  void voiceTone();
  void parsePenPath();
  void initWrite();
  void loadAlphabet();
  void loadFruitDot();
  void loadPen();
  void loadLineDraw();
  void dotShow();
  void deleteFruitAndDot();
  void erasureLine(engine::Vec2 startPos, engine::Vec2 endPos);
  void fingerGuideAction();
  void closeFingerGuide();
  void handMove();
  void loadNext();
  void writeFinish();

  // The template has ended (completeHandler, skip) or is halted: nothing
  // of the tracing step goes on.
  bool ended() const { return isCompleted() || isHalted(); }
  const WriteRecord* record() const { return record_; }

  int _gameId = 1;
  engine::Color3B writeColor;
  SkeletonAnimMgr::DisplayPtr autoWrite, xian3ge;
  int writeCnt = 0;
  int _handleNum = 1;
  std::string penPath;
  std::shared_ptr<Alphabet> _alphabet;
  std::vector<engine::NodePtr> _fruitDot;
  int _guideDotNum = 0;
  std::shared_ptr<Pen> _pen;
  std::shared_ptr<engine::ClippingNode> _lineClip;
  std::shared_ptr<engine::RenderTexture> _renderTexture;
  std::shared_ptr<engine::ui::ImageView> _hand;
  std::vector<engine::Vec2> guidePoints;
  std::vector<engine::Vec2> _posTable;  // the hand's walk
  std::size_t _guideNum = 0;            // the hand's guide point, from 1
  engine::ActionPtr _fingerGuide;
  engine::ActionPtr _judgeDrawMove;
  // Brush stamps drawn into the ink canvas so far.
  int paintedStamps = 0;

 private:
  std::string voice(int n) const;
  void playDemonstration();
  void gridDemonstration();
  void secondPassEnd();
  void after(float seconds, std::function<void()> then);
  std::function<void()> guarded(std::function<void()> then);
  void showSmallLetters();

  const WriteRecord* record_ = nullptr;
  std::string spellChar_;
  std::string writeLetterPath_;
  std::string gridLetterPath_;
};
