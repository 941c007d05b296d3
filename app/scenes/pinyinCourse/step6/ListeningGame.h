#pragma once
// The scene part every listening game shares: the lesson it reads, the
// touch and play flags, the one score per question, the question counter,
// the win sequence, and delays and repeat timers bound to the scene that
// stop when it is left. Each game derives from it and plays its own rules.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/scenes/pinyinCourse/step6/ListeningRules.h"

namespace engine::ui {
class ImageView;
class Widget;
}  // namespace engine::ui

class ListeningGame : public BaseCourseTemplet {
 public:
  static constexpr const char* kCheer = kCheerSound;

  const ListeningRules::Lesson& lesson() const { return lesson_; }
  int wrongTime() const { return answers_.wrongTime(); }
  int templetId() const { return templetId_; }

  void onExit() override;

 protected:
  using Display = SkeletonAnimMgr::DisplayPtr;

  // templetId: the game's id in TempletConfig; sheet: its quiz sheet 1 to 4.
  ListeningGame(int templetId, int sheet);

  // The game's layout, then the overlay over it, then the lesson's fields.
  void openLayout(const std::string& layout);
  void startMusic();
  void addSheet();
  // The shared win display in Panel_alignCenterAll, hidden.
  void buildWinDisplay() { win_ = addWinDisplay(); }
  Display buildDisplay(const std::string& armature, const std::string& data, engine::Node* parent);

  // Callbacks that do nothing once the game has been left or halted.
  std::function<void()> guard(std::function<void()> fn);
  // A delayed call on the scene; gone with the scene's actions.
  void after(float seconds, std::function<void()> fn);
  // A call after `seconds` under a key: scheduling the key again replaces
  // the pending call.
  void afterKeyed(const std::string& key, float seconds, std::function<void()> fn);
  // A repeating timer on the scene under a key (a running one is replaced).
  void repeatEvery(const std::string& key, float seconds, std::function<void()> fn);
  void stopRepeat(const std::string& key);
  // Calls fn once `sound` is no longer playing, checking every 0.1 s.
  void whenEnded(const std::string& key, const std::string& sound, std::function<void()> fn);

  void playEffect(const std::string& path, std::function<void()> onEnd = {});
  void play(const Display& display, const std::string& animation, std::function<void()> onEnd = {},
            int times = 1);

  // `node`'s position in the space where `mover` moves (its parent's).
  static engine::Vec2 positionFor(const engine::Node* node, const engine::Node* mover);
  // A display's bounding box: its centre in the display's own space, and its
  // size unscaled.
  struct Box {
    engine::Vec2 centre;
    engine::Size size;
  };
  static Box localBox(const engine::Node* display);

  // The label picture of an option node: its own child `Image_py`.
  engine::ui::ImageView* labelOf(engine::Node* option) const;
  void showLabel(engine::ui::ImageView* label, const std::string& frame) const;
  // Wires a button or tap zone to fn (the click sound plays on touch-down).
  void onTap(engine::ui::Widget* widget, std::function<void()> fn, bool zoom = false);

  // Appends the running question's score (once; never after the game ended).
  void scoreQuestion();
  void wrongPick() { answers_.wrongPick(); }
  void resetWrongTime() { answers_.resetWrongTime(); }
  void pushGameStep();
  // Shows the win display and plays it once; `done` 2 s after its loop ends.
  void playWinThen(bool cheer, std::function<void()> done);
  // completeHandler, once; the game scores nothing after it.
  void endGame();
  // Completed, skipped, halted under the result popup, or left.
  bool isOver() const { return left_ || answers_.isClosed() || isCompleted() || isHalted(); }

  void logQuestion(int number, int count, const std::string& target, const std::vector<std::string>& options) const;
  void logPick(int place, bool right) const;

  const int templetId_;
  const int sheet_;
  ListeningRules::Lesson lesson_;
  bool isInPlay = false;
  int title = 1;
  Display win_;

 private:
  ListeningRules::AnswerSheet answers_;
  bool left_ = false;
  // Expires with the scene: callbacks made before it is shared still check it.
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};
