/*
 * Plays the slingshot round: a tapped bird flies to the launch point and vanishes, then the
 * slingshot shows the hit or the miss. Both outcomes pass through launch, which locks further
 * picks. A miss opens the lock when its animation ends; a hit leaves it shut and goes on through
 * the monster and the win display to the score.
 */
#include "app/scenes/pinyinCourse/step6/Slingshot.h"

#include "app/mgr/UiMgr.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

Slingshot::Slingshot()
    : SinglePickGame({kTempletId, "pinyinCourse/step6/slingshot/SlingshotLayer", "sound/voiceStep6/zi_yin2.ogg", "bird1", "bird",
                      1.f, 1.f}) {
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/slingshot/bird/bird_ske.json",
                               "pinyinCourse/step6/slingshot/bird/bird_tex.json", "bird"}});
  buildWinDisplay();
  engine::Node* dangon = field("Node_dangon");
  slingshot_ = buildDisplay("bird", "bird", dangon);
  play(slingshot_, "start0");
  monster_ = buildDisplay("bird2", "bird", field("Node_monster"));
  play(monster_, "start1");
  const float width = slingshot_ ? slingshot_->getCascadeBoundingBox().size.width : 0.f;
  // The point is measured from Node_dangon's position: a slingshot 300 wide gives 300 / 2 - 60 =
  // 90 to the right and 120 up.
  launchPoint_ = dangon->getPosition() + engine::Vec2{width / 2.f - 60.f, 120.f};
  // Comes last because the birds are built from the armature data loaded above.
  buildOptions();
}

void Slingshot::launch(Choice& choice, std::function<void()> then) {
  isInRight = true;
  if (auto* voiceBtn = choice.place->getChildByName("voiceBtn")) voiceBtn->setVisible(false);
  play(choice.display, "start1");
  // MoveTo works in the space of the bird's own parent, so the launch point is converted into it
  // first.
  const engine::Vec2 to = UiMgr::convertSpace(field("Node_dangon")->getParent(), launchPoint_, choice.place->getParent());
  const float sx = choice.place->getScaleX() * 0.5f, sy = choice.place->getScaleY() * 0.5f;
  choice.place->runAction(engine::make<engine::Sequence>(
      engine::make<engine::Spawn>(engine::make<engine::MoveTo>(1.f, to), engine::make<engine::ScaleTo>(1.f, sx, sy)),
      engine::make<engine::CallFunc>(guard([&choice, then] {
        choice.place->setVisible(false);
        then();
      }))));
}

void Slingshot::rightPick(Choice& choice) {
  launch(choice, [this] {
    playEffect("sound/voiceStep6/build_la.ogg");
    play(slingshot_, "start1", [this] {
      playEffect("sound/voiceStep6/bulid_right.ogg");
      play(monster_, "start0", [this] { playWinThen(true, [this] { scoreAndFinish(); }); });
    });
  });
}

void Slingshot::wrongPick(Choice& choice) {
  launch(choice, [this] {
    play(slingshot_, "start2", [this] {
      isInRight = false;
      // The base name is written out because this class's wrongPick(Choice&) hides it. One miss
      // before the right bird makes the final score 0.
      ListeningGame::wrongPick();
    });
    playEffect("sound/voiceStep6/bulid_right.ogg");
  });
}
