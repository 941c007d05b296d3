/*
 * Shows an armature as a tree of nodes: one node per slot, holding a child for each filled display
 * place, of which at most one is visible. play() resets pose_ and samples frame 0; update() then
 * advances the player, samples its frame into pose_, and applyPose() copies the result to the
 * nodes before listeners hear of ended passes. Slot index i means the same slot in
 * armature_.slots, slots_ and the per-slot arrays of pose_.
 */
#include "engine/skeleton/ArmatureDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ErrorBoundary.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/NodeTransform.h"

namespace engine::skeleton {

namespace {

// Clamped first because an out-of-range value would wrap in the cast; 0.5 gives 127.5, rounded to
// 128.
std::uint8_t channel(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }

}  // namespace

ArmatureDisplayPtr ArmatureDisplay::create(SkeletonAssetsPtr assets, std::string_view armatureName) {
  if (!assets) return nullptr;
  const ArmatureData* armature = assets->skeleton.findArmature(armatureName);
  if (!armature) return nullptr;
  // The armature lies inside the assets; moving the pointer does not move that object, so the
  // reference stays valid.
  return make<ArmatureDisplay>(std::move(assets), *armature);
}

ArmatureDisplay::ArmatureDisplay(SkeletonAssetsPtr assets, const ArmatureData& armature)
    : assets_(std::move(assets)), armature_(armature) {
  // The pose and the slot nodes must both exist before applyPose(), which reads one and writes the
  // other. The display thus shows its setup pose before any play().
  setupPose(armature_, pose_);
  buildSlots();
  applyPose();
}

void ArmatureDisplay::buildSlots() {
  slots_.resize(armature_.slots.size());
  for (std::size_t i = 0; i < armature_.slots.size(); ++i) {
    const SlotData& data = armature_.slots[i];
    SlotView& view = slots_[i];
    view.node = make<Node>();
    // There can be more places than displays in the data; the extra ones stay empty until
    // setSlotDisplay() fills them.
    view.places.resize(static_cast<std::size_t>(data.displayPlaces()));
    for (std::size_t d = 0; d < data.displays.size(); ++d) {
      view.places[d] = makePicture(data.displays[d]);
      view.node->addChild(view.places[d].node);
    }
    // The slot index is passed as the child's order, so the children follow the armature's slot
    // list.
    addChild(view.node, static_cast<int>(i));
  }
}

ArmatureDisplay::Place ArmatureDisplay::makePicture(const DisplayData& display) const {
  auto frame = assets_->frames.find(display.texture);
  // A texture name without a frame still gets a sprite, so the place has a node to show, hide or
  // replace.
  SpritePtr sprite = frame == assets_->frames.end() ? Sprite::create() : Sprite::createWithSpriteFrame(frame->second);
  setNodeTransform(*sprite, matrixOf(display.transform));
  // The vertical pivot is flipped: a pivot y of 0.25 becomes an anchor y of 0.75.
  sprite->setAnchorPoint({display.pivot.x, 1.f - display.pivot.y});
  // Read before the return statement moves sprite and leaves it null. For a picture, node and
  // content are the same object.
  Node* content = sprite.get();
  return {std::move(sprite), content};
}

std::vector<std::string> ArmatureDisplay::getAnimationNames() const {
  std::vector<std::string> names;
  for (const AnimationData& a : armature_.animations) names.push_back(a.name);
  return names;
}

bool ArmatureDisplay::play(std::string_view name, int playTimes) {
  const AnimationData* animation = armature_.findAnimation(name);
  // An unknown name leaves the current animation and pose untouched.
  if (!animation) return false;
  // A negative count means the animation's own play count; 0 is passed on and plays for ever.
  player_.start(*animation, armature_.frameRate, playTimes < 0 ? animation->playTimes : playTimes);
  animationName_ = animation->name;
  // Clears what the previous animation left in the pose, so parts the new one does not animate
  // start from the setup values.
  setupPose(armature_, pose_);
  // Shows the first frame at once instead of at the next update.
  sampleAnimation(armature_, *animation, 0.f, pose_);
  applyPose();
  return true;
}

void ArmatureDisplay::stop() {
  player_.stop();
  animationName_.clear();
}

void ArmatureDisplay::update(float dt) {
  if (!player_.isPlaying()) return;
  AnimationPlayer::Step step = player_.advance(static_cast<double>(dt) * timeScale_);
  // The animation pointer is still set after the last pass, when frame() gives the full duration,
  // so the final pose is applied before the play goes idle.
  sampleAnimation(armature_, *player_.animation(), player_.frame(), pose_);
  applyPose();
  // Copied because a listener may call play() or stop(), which change animationName_; both events
  // must name the animation that ended.
  std::string animation = animationName_;
  if (step.passEnded) dispatch(Event::LoopEnd, animation);
  // The last pass sends both events, loop end first. The step is a local result, so a restart from
  // a loop-end listener does not suppress this one.
  if (step.finished) dispatch(Event::Complete, animation);
}

void ArmatureDisplay::applyPose() {
  // World transforms must be computed before the loop reads them; each slot takes the one of its
  // bone.
  computeWorld(armature_, pose_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& data = armature_.slots[i];
    Node& node = *slots_[i].node;
    setNodeTransform(node, pose_.world[static_cast<std::size_t>(data.bone)]);
    const ColorData& c = pose_.color[i];
    node.setColor({channel(c.red), channel(c.green), channel(c.blue)});
    node.setOpacity(channel(c.alpha));
    showPlaces(i);
  }
}

void ArmatureDisplay::showPlaces(std::size_t slot) {
  int shown = pose_.displayIndex[slot];
  auto& places = slots_[slot].places;
  for (std::size_t p = 0; p < places.size(); ++p) {
    // An index of -1 equals no place and hides them all.
    if (places[p].node) places[p].node->setVisible(static_cast<int>(p) == shown);
  }
}

// --- events -------------------------------------------------------------------

int ArmatureDisplay::addListener(Event event, Listener listener) {
  // Ids only count up, so an old id does not come to name a later listener.
  int id = nextListenerId_++;
  // Held by shared pointer so that a snapshot entry keeps the listener alive while it runs, even
  // if it removes itself.
  listeners_.push_back({id, event, std::make_shared<Listener>(std::move(listener))});
  return id;
}

int ArmatureDisplay::addLoopEndListener(Listener listener) { return addListener(Event::LoopEnd, std::move(listener)); }

int ArmatureDisplay::addCompleteListener(Listener listener) {
  return addListener(Event::Complete, std::move(listener));
}

void ArmatureDisplay::removeListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void ArmatureDisplay::removeAllListeners() { listeners_.clear(); }

void ArmatureDisplay::dispatch(Event event, const std::string& animation) {
  // A listener may drop the last outside reference to this display, and the loop below still uses
  // its members.
  NodePtr keepAlive = shared();
  // Listeners may add or remove others while running, so the loop walks a copy. One added now
  // waits for the next event.
  std::vector<Entry> snapshot;
  for (const Entry& e : listeners_) {
    if (e.event == event) snapshot.push_back(e);
  }
  for (const Entry& e : snapshot) {
    // Looked up again before each call: a listener removed by an earlier one in this round is not
    // called.
    bool registered = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
    if (!registered || !*e.listener) continue;
    guarded(event == Event::LoopEnd ? "armature loop end" : "armature complete", [&] { (*e.listener)(animation); });
  }
}

// --- slots --------------------------------------------------------------------

bool ArmatureDisplay::setSlotDisplay(std::string_view slotName, NodePtr node) {
  int slot = armature_.findSlot(slotName);
  if (slot < 0) return false;
  auto s = static_cast<std::size_t>(slot);
  const SlotData& data = armature_.slots[s];
  SlotView& view = slots_[s];
  // Replaces the place of the slot's setup index, not the one shown now. A slot that starts with
  // -1 uses place 0.
  auto index = static_cast<std::size_t>(std::max(data.displayIndex, 0));
  Place& place = view.places[index];
  if (place.node) view.node->removeChild(place.node.get());
  place = {};
  // Null for a place that has no picture in the data.
  const DisplayData* display = index < data.displays.size() ? &data.displays[index] : nullptr;
  if (node) {
    // The holder takes the picture's transform, so the given node keeps its own position, scale
    // and rotation relative to it.
    auto holder = make<Node>();
    if (display) setNodeTransform(*holder, matrixOf(display->transform));
    // Taken off its old parent first, so a node can be moved here from elsewhere in the tree.
    if (node->getParent()) node->removeFromParent(false);
    place.content = node.get();
    holder->addChild(std::move(node));
    place.node = std::move(holder);
  } else if (display) {
    // Passing null brings the original picture back.
    place = makePicture(*display);
  }
  if (place.node) view.node->addChild(place.node);
  // The new child has not been matched against the current index yet, so it could show beside
  // another place.
  showPlaces(s);
  return true;
}

bool ArmatureDisplay::setSlotDisplayIndex(std::string_view slotName, int index) {
  int slot = armature_.findSlot(slotName);
  // Accepts -1, which shows nothing, up to the last place; anything else changes nothing.
  if (slot < 0 || index < -1 || index >= armature_.slots[static_cast<std::size_t>(slot)].displayPlaces()) return false;
  pose_.displayIndex[static_cast<std::size_t>(slot)] = index;
  showPlaces(static_cast<std::size_t>(slot));
  return true;
}

int ArmatureDisplay::getSlotDisplayIndex(std::string_view slotName) const {
  int slot = armature_.findSlot(slotName);
  // -2 means no such slot, distinct from -1 for a slot that shows nothing.
  return slot < 0 ? -2 : pose_.displayIndex[static_cast<std::size_t>(slot)];
}

Node* ArmatureDisplay::getSlotDisplayNode(std::string_view slotName) const {
  int slot = armature_.findSlot(slotName);
  if (slot < 0) return nullptr;
  int index = pose_.displayIndex[static_cast<std::size_t>(slot)];
  if (index < 0) return nullptr;
  // Gives the node passed to setSlotDisplay(), not its holder. Null also when the place is empty.
  return slots_[static_cast<std::size_t>(slot)].places[static_cast<std::size_t>(index)].content;
}

Node* ArmatureDisplay::getSlotNode(std::string_view slotName) const {
  int slot = armature_.findSlot(slotName);
  return slot < 0 ? nullptr : slots_[static_cast<std::size_t>(slot)].node.get();
}

AffineTransform ArmatureDisplay::getBoneTransform(std::string_view bone) const {
  int i = armature_.findBone(bone);
  // An unknown bone gives the identity, which a caller cannot tell from a real bone in that
  // position.
  return i < 0 ? AffineTransform::identity() : pose_.world[static_cast<std::size_t>(i)];
}

// --- life cycle ---------------------------------------------------------------

void ArmatureDisplay::onEnter() {
  Node::onEnter();
  // Without this, update() is not requested each frame and a playing animation would stand still.
  scheduleUpdate();
}

void ArmatureDisplay::cleanup() {
  // A listener may capture an owning pointer to this display; dropping them here breaks that
  // cycle. It also stops a dispatch in progress from calling the rest.
  listeners_.clear();
  Node::cleanup();
}

}  // namespace engine::skeleton
