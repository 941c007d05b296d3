#pragma once
// Colour effects by shader program. Each effect's program is made once and
// shared. Every program gets world-space vertices, so a node drawn with its
// own transform (a skeleton) takes the same program as a sprite.
//
// The node forms set the node's own drawing (for widgets their pictures
// too); the armature forms set the node and everything under it; the
// "Rec" forms walk the tree, skipping text labels (a label or a text
// widget) together with what is under them.
namespace engine {
class Node;
}

namespace UiUtil {

// Grey: each channel 0.4 x (r + g + b), alpha kept.
void changeToGray(engine::Node* node);
void changeToGrayRec(engine::Node* node);
// Normal drawing again.
void changeToColor(engine::Node* node);
void changeToColorRec(engine::Node* node);
void changeToColor2(engine::Node* node);

// Grey at 0.15 x (r + g + b).
void changeArmatureToGray(engine::Node* node);
// Black where the picture is, alpha kept.
void changeArmatureToBlack(engine::Node* node);
// Every channel r + g + b + a: a bright silhouette.
void changeArmatureToWhite(engine::Node* node);
// The picture's own colours, not tinted by the node's colour or opacity.
void changeArmatureToColor(engine::Node* node);

// A white glow where the picture is transparent beside opaque pixels: the
// eight neighbours at the radius (in texture coordinates) add their alpha,
// times 0.12. Radius 0.01; outlineRec covers the node and its direct
// children; outlineArmature uses 0.005.
void outline(engine::Node* node);
void outlineRec(engine::Node* node);
void outlineArmature(engine::Node* node);

}  // namespace UiUtil
