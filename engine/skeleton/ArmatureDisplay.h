#pragma once
// A node showing one armature and playing its animations.
//
// Each slot is a child node, in draw order, placed on its bone; its current
// display (a picture, or an outside node given with setSlotDisplay) is a
// child of that. Position, scale (negative mirrors), visibility and opacity
// of the display node itself are the caller's, as for any node.
//
// Time runs from the display's per-frame update (the scheduler's), so a
// display that is not on stage, or paused, does not advance.
//
// Events: when a pass of the playing animation ends, the loop-end listeners
// run; when the last pass of a play ends, the complete listeners run after
// them (never for a play count of 0). Both come after the pose of that
// update is applied, at most once per update each, even when a long update
// covers several passes. Listeners may play, stop or remove the display;
// listeners removed (or the display cleaned up) during a dispatch do not run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/Pose.h"
#include "engine/skeleton/SkeletonAssets.h"

namespace engine::skeleton {

class ArmatureDisplay;
using ArmatureDisplayPtr = std::shared_ptr<ArmatureDisplay>;

class ArmatureDisplay : public Node {
 public:
  using Listener = std::function<void(const std::string& animation)>;

  // Null when the data has no armature of that name.
  static ArmatureDisplayPtr create(SkeletonAssetsPtr assets, std::string_view armatureName);
  ArmatureDisplay(SkeletonAssetsPtr assets, const ArmatureData& armature);

  std::string_view className() const override { return "ArmatureDisplay"; }
  const ArmatureData& getArmatureData() const { return armature_; }
  const std::string& getArmatureName() const { return armature_.name; }
  const std::string& getDataName() const { return assets_->dataName; }

  // --- playing ------------------------------------------------------------
  bool hasAnimation(std::string_view name) const { return armature_.findAnimation(name) != nullptr; }
  std::vector<std::string> getAnimationNames() const;
  // Starts the animation from its first frame, replacing what played.
  // playTimes: 0 for ever, n > 0 n passes, negative: the animation's own
  // count. False (nothing changes) when there is no such animation.
  bool play(std::string_view name, int playTimes = -1);
  // Stops without an event; the pose stays where it is.
  void stop();
  bool isPlaying() const { return player_.isPlaying(); }
  // The animation last started; empty before any and after stop().
  const std::string& getAnimationName() const { return animationName_; }
  // Speed factor of the playing time (negative counts as 0).
  void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  float getTimeScale() const { return timeScale_; }

  // --- events -------------------------------------------------------------
  int addLoopEndListener(Listener listener);
  int addCompleteListener(Listener listener);
  void removeListener(int id);
  void removeAllListeners();

  // --- slots --------------------------------------------------------------
  bool hasSlot(std::string_view slot) const { return armature_.findSlot(slot) >= 0; }
  // Puts `node` in the slot's place of its setup display (place 0 when the
  // slot shows none at setup): it follows the slot's bone and colour and
  // shows whenever the slot shows that place. Null gives the place its own
  // picture back. False when there is no such slot.
  bool setSlotDisplay(std::string_view slot, NodePtr node);
  // Shows another display of the slot (-1: none) until a timeline sets it.
  bool setSlotDisplayIndex(std::string_view slot, int index);
  int getSlotDisplayIndex(std::string_view slot) const;  // -2 when no such slot
  // The node the slot shows now (its picture or an outside node), or null.
  Node* getSlotDisplayNode(std::string_view slot) const;
  // The slot's node (placed on its bone), or null.
  Node* getSlotNode(std::string_view slot) const;
  // A bone's transform in this node's space (y up); identity when absent.
  AffineTransform getBoneTransform(std::string_view bone) const;

  void update(float dt) override;
  void onEnter() override;
  void cleanup() override;

 private:
  enum class Event { LoopEnd, Complete };
  struct Entry {
    int id;
    Event event;
    std::shared_ptr<Listener> listener;
  };
  struct Place {
    NodePtr node;             // the picture, or a holder of an outside node
    Node* content = nullptr;  // what shows: the picture or the outside node
  };
  struct SlotView {
    NodePtr node;
    std::vector<Place> places;  // one per display place
  };

  void buildSlots();
  Place makePicture(const DisplayData& display) const;
  void applyPose();
  void showPlaces(std::size_t slot);
  int addListener(Event event, Listener listener);
  void dispatch(Event event, const std::string& animation);

  SkeletonAssetsPtr assets_;
  const ArmatureData& armature_;
  ArmaturePose pose_;
  AnimationPlayer player_;
  std::string animationName_;
  float timeScale_ = 1.f;
  std::vector<SlotView> slots_;
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine::skeleton
