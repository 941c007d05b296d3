/*
 * Creates widgets from type names and fills them from the properties of a layout node.
 * createWidget() picks the class, applyKindProperties() finds it again by dynamic_cast and calls
 * the matching apply functions, and addFileChild() hangs a child into its parent. The apply
 * functions mostly call a setter only for a key that is present, and check pictures through
 * PictureLoader before loading them. Nested objects are finished here, while finish() for the node
 * itself is left to the caller. A PropertyError can come halfway, with earlier setters already
 * applied.
 */
#include "engine/layout/WidgetBuilders.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine::layout {
namespace {

using ui::ImageSource;

// Called after require() has found the picture, so this reports one that exists but did not load.
void loadOrFail(bool loaded, const PictureRef& picture) {
  if (!loaded) throw PropertyError("cannot load picture '" + picture.name + "'");
}

// Serves scroll views and lists as well as plain panels, since applyKindProperties() passes all
// three here.
void applyPanel(ui::Layout& panel, Properties& props, PictureLoader& pictures) {
  if (const codec::Json* bg = props.object("background")) {
    Properties p(*bg, "background");
    auto type = p.choice("type", {"none", "solid", "gradient"});
    // The type is the one key a background must have; the others keep the panel's current values
    // when absent.
    if (!type) throw PropertyError("missing 'type' of the background");
    if (auto c = p.color3("color")) panel.setBackgroundColor(*c);
    auto start = p.color3("start");
    auto end = p.color3("end");
    // One end of the gradient is enough, and the other then becomes white. With neither given the
    // colours are not touched.
    if (start || end) panel.setBackgroundColor(start.value_or(Color3B::WHITE), end.value_or(Color3B::WHITE));
    if (auto v = p.vec2("vector")) panel.setBackgroundColorVector(*v);
    if (auto o = p.integer("opacity", 0, 255)) panel.setBackgroundColorOpacity(static_cast<std::uint8_t>(*o));
    p.finish();
    // The index is cast straight to the enum, so the names given to choice() must stay in the
    // order of BackgroundType; "gradient" is 2. Coming after finish(), the type stays unchanged
    // when the background has an unknown key.
    panel.setBackgroundColorType(static_cast<ui::Layout::BackgroundType>(*type));
  }
  // A plain true or false carries a default Rect, so the insets are set in that case too.
  if (auto s9 = props.scale9("backgroundScale9")) {
    panel.setBackgroundImageScale9Enabled(s9->enabled);
    panel.setBackgroundImageCapInsets(s9->insets);
  }
  if (auto picture = props.picture("backgroundImage")) {
    pictures.require(*picture);
    loadOrFail(panel.setBackgroundImage(picture->name, picture->source), *picture);
  }
  if (auto clip = props.boolean("clipping")) panel.setClippingEnabled(*clip);
}

void applyScrollView(ui::ScrollView& view, Properties& props, bool withInnerSize) {
  // The names must stay in the order of ScrollDirection, as "both" is passed on as 3.
  if (auto d = props.choice("direction", {"none", "vertical", "horizontal", "both"})) {
    view.setDirection(static_cast<ui::ScrollDirection>(*d));
  }
  // For a list the key is left unread, so finish() on `props` reports "innerSize" as unknown
  // there.
  if (withInnerSize) {
    if (auto s = props.size("innerSize")) view.setInnerContainerSize(*s);
  }
  if (auto b = props.boolean("bounce")) view.setBounceEnabled(*b);
  if (auto i = props.boolean("inertia")) view.setInertiaScrollEnabled(*i);
}

void applyListView(ui::ListView& list, Properties& props) {
  if (auto m = props.number("margin")) list.setItemsMargin(*m);
  // Index 0 is "left" and 5 is "centerVertical"; a name added or moved here must match
  // ListGravity.
  if (auto g = props.choice("gravity", {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"})) {
    list.setGravity(static_cast<ui::ListGravity>(*g));
  }
  if (auto p = props.fourNumbers("padding", "[left, top, right, bottom]")) list.setPadding({(*p)[0], (*p)[1], (*p)[2], (*p)[3]});
}

void applyButton(ui::Button& button, Properties& props, PictureLoader& pictures) {
  if (auto s9 = props.scale9("scale9")) {
    button.setScale9Enabled(s9->enabled);
    button.setCapInsets(s9->insets);
  }
  if (auto p = props.picture("normal")) {
    // Loads the sheet of a frame if it names one and throws a precise message when the picture is
    // missing, before the button tries to load it.
    pictures.require(*p);
    loadOrFail(button.loadTextureNormal(p->name, p->source), *p);
  }
  if (auto p = props.picture("pressed")) {
    pictures.require(*p);
    loadOrFail(button.loadTexturePressed(p->name, p->source), *p);
  }
  if (auto p = props.picture("disabled")) {
    pictures.require(*p);
    loadOrFail(button.loadTextureDisabled(p->name, p->source), *p);
  }
  if (const codec::Json* t = props.object("title")) {
    Properties title(*t, "title");
    if (auto font = title.string("font")) button.setTitleFontName(*font);
    if (auto size = title.number("fontSize", 1.f, 1000.f)) button.setTitleFontSize(*size);
    if (auto color = title.color3("color")) button.setTitleColor(*color);
    // Set even without a "text" key, so a title object that only gives a style leaves the button
    // with an empty title.
    button.setTitleText(title.string("text").value_or(""));
    title.finish();
  }
  if (auto on = props.boolean("pressedAction")) button.setPressedActionEnabled(*on);
  if (auto z = props.number("zoomScale", -1.f, 10.f)) button.setZoomScale(*z);
}

void applyImageView(ui::ImageView& view, Properties& props, PictureLoader& pictures) {
  if (auto s9 = props.scale9("scale9")) {
    view.setScale9Enabled(s9->enabled);
    view.setCapInsets(s9->insets);
  }
  if (auto p = props.picture("image")) {
    pictures.require(*p);
    loadOrFail(view.loadTexture(p->name, p->source), *p);
  }
}

void applyText(ui::Text& text, Properties& props) {
  if (auto font = props.string("font")) text.setFontName(*font);
  if (auto size = props.number("fontSize", 1.f, 1000.f)) text.setFontSize(*size);
  if (auto color = props.color4("textColor")) text.setTextColor(*color);
  if (auto h = props.choice("hAlign", {"left", "center", "right"})) {
    text.setTextHorizontalAlignment(static_cast<TextHAlignment>(*h));
  }
  if (auto v = props.choice("vAlign", {"top", "center", "bottom"})) {
    text.setTextVerticalAlignment(static_cast<TextVAlignment>(*v));
  }
  if (const codec::Json* o = props.object("outline")) {
    Properties outline(*o, "outline");
    auto color = outline.color4("color");
    auto width = outline.integer("width", 1, 100);
    outline.finish();
    // An empty outline object is enough to switch the outline on, in opaque black with width 1.
    // finish() has run by now, so a misspelt key throws before the text gets an outline.
    text.enableOutline(color.value_or(Color4B{0, 0, 0, 255}), width.value_or(1));
  }
  if (auto s = props.string("text")) text.setString(*s);
}

void applyTextAtlas(ui::TextAtlas& atlas, Properties& props, PictureLoader& pictures) {
  const codec::Json* map = props.object("charMap");
  // Unlike the pictures of other kinds, the map is required, and it is set before the string that
  // is drawn with it.
  if (!map) throw PropertyError("missing 'charMap' of the TextAtlas");
  Properties p(*map, "charMap");
  auto file = p.string("file");
  auto width = p.integer("itemWidth", 1, 4096);
  auto height = p.integer("itemHeight", 1, 4096);
  auto start = p.string("startChar");
  p.finish();
  if (!file || !width || !height) throw PropertyError("the charMap needs 'file', 'itemWidth' and 'itemHeight'");
  // size() counts bytes, so a character that takes several bytes in UTF-8 is refused. Without the
  // key the map starts at '0'.
  if (start && start->size() != 1) throw PropertyError("bad value for 'startChar': expected one character");
  // Wraps the bare file name, with no sheet, so that require() and loadOrFail() can treat it like
  // other pictures.
  PictureRef picture{*file, ImageSource::File, {}};
  pictures.require(picture);
  loadOrFail(atlas.setCharMap(*file, *width, *height, start ? (*start)[0] : '0'), picture);
  if (auto s = props.string("text")) atlas.setString(*s);
}

void applyLoadingBar(ui::LoadingBar& bar, Properties& props, PictureLoader& pictures) {
  if (auto s9 = props.scale9("scale9")) {
    bar.setScale9Enabled(s9->enabled);
    bar.setCapInsets(s9->insets);
  }
  if (auto p = props.picture("image")) {
    pictures.require(*p);
    loadOrFail(bar.loadTexture(p->name, p->source), *p);
  }
  // "left" is 0 and "right" is 1, which must agree with LoadingBar::Direction.
  if (auto d = props.choice("direction", {"left", "right"})) bar.setDirection(static_cast<ui::LoadingBar::Direction>(*d));
  if (auto p = props.number("percent", 0.f, 100.f)) bar.setPercent(*p);
}

void applySlider(ui::Slider& slider, Properties& props, PictureLoader& pictures) {
  if (auto p = props.picture("bar")) {
    pictures.require(*p);
    loadOrFail(slider.loadBarTexture(p->name, p->source), *p);
  }
  if (auto p = props.picture("progressBar")) {
    pictures.require(*p);
    loadOrFail(slider.loadProgressBarTexture(p->name, p->source), *p);
  }
  if (const codec::Json* b = props.object("ball")) {
    Properties ball(*b, "ball");
    auto normal = ball.picture("normal");
    auto pressed = ball.picture("pressed");
    auto disabled = ball.picture("disabled");
    // All three pictures are read before this call, so an unknown key is reported before any of
    // them is looked up or loaded.
    ball.finish();
    if (!normal) throw PropertyError("missing 'normal' of the ball");
    for (const auto* p : {&normal, &pressed, &disabled}) {
      if (!*p) continue;
      // The slider takes a single source for all three pictures, so a normal picture from a file
      // with a pressed one from a frame is refused. The normal one passes by being compared with
      // itself.
      if ((*p)->source != normal->source) throw PropertyError("the ball's pictures must all be files or all frames");
      pictures.require(**p);
    }
    // An absent picture goes in as an empty name. One result covers all three, so the error names
    // the normal picture whichever failed.
    loadOrFail(slider.loadSlidBallTextures(normal->name, pressed ? pressed->name : "",
                                           disabled ? disabled->name : "", normal->source),
               *normal);
  }
  if (auto p = props.number("percent", 0.f, 100.f)) slider.setPercent(*p);
}

void applyTextField(ui::TextField& field, Properties& props, PictureLoader& pictures) {
  // Read outside the picture branch so that the key counts as read even when there is no
  // background image to use the insets.
  auto s9 = props.scale9("backgroundScale9");
  if (auto p = props.picture("backgroundImage")) {
    pictures.require(*p);
    loadOrFail(field.setBackground(p->name, p->source, s9 ? s9->insets : Rect{}), *p);
  }
  if (auto font = props.string("font")) field.setFontName(*font);
  if (auto size = props.number("fontSize", 1.f, 1000.f)) field.setFontSize(*size);
  if (auto color = props.color4("textColor")) field.setTextColor(*color);
  if (auto s = props.string("placeholder")) field.setPlaceholder(*s);
  if (auto color = props.color4("placeholderColor")) field.setPlaceholderColor(*color);
  if (auto size = props.number("placeholderFontSize", 1.f, 1000.f)) field.setPlaceholderFontSize(*size);
  // The lower bound of 0 matters for the cast, since a negative int would wrap to a huge size_t.
  if (auto n = props.integer("maxLength", 0, 100000)) field.setMaxLength(static_cast<std::size_t>(*n));
  if (auto on = props.boolean("password")) field.setPasswordEnabled(*on);
  if (auto mask = props.string("passwordChar")) {
    if (mask->empty()) throw PropertyError("bad value for 'passwordChar': expected a character");
    field.setPasswordStyleText(*mask);
  }
  if (auto mode = props.choice("inputMode", {"any", "numeric", "decimal", "phone"})) {
    field.setInputMode(static_cast<ui::InputMode>(*mode));
  }
  if (auto s = props.string("text")) field.setString(*s);
}

}  // namespace

void PictureLoader::requireSheet(const std::string& sheet) {
  // The list belongs to whoever made the loader, so sheets already in it are skipped too. Names
  // are compared exactly.
  if (std::find(sheets_.begin(), sheets_.end(), sheet) != sheets_.end()) return;
  if (!spriteFrameCache().addSpriteFramesWithFile(sheet)) {
    throw PropertyError("cannot load sprite sheet '" + sheet + "'");
  }
  // Recorded only after success, so a sheet that failed is tried again by the next request.
  sheets_.push_back(sheet);
}

void PictureLoader::require(const PictureRef& picture) {
  // The sheet has to come first, because the frame looked up next may be one that it brings.
  if (!picture.sheet.empty()) requireSheet(picture.sheet);
  if (ui::pictureExists(picture.name, picture.source)) return;
  if (picture.source == ImageSource::File) {
    throw PropertyError("picture file '" + picture.name + "' not found through the search paths");
  }
  throw PropertyError("sprite frame '" + picture.name + "' not found in " +
                      (picture.sheet.empty() ? "the loaded sheets" : "sheet '" + picture.sheet + "'"));
}

// Names match exactly, including letter case. A new kind with properties of its own needs a line
// here and a branch in applyKindProperties().
ui::WidgetPtr createWidget(std::string_view type) {
  if (type == "Node") return ui::Widget::create();
  if (type == "Panel") return ui::Layout::create();
  if (type == "ScrollView") return ui::ScrollView::create();
  if (type == "ListView") return ui::ListView::create();
  if (type == "Button") return ui::Button::create();
  if (type == "ImageView") return ui::ImageView::create();
  if (type == "Text") return ui::Text::create();
  if (type == "TextAtlas") return make<ui::TextAtlas>();
  if (type == "LoadingBar") return ui::LoadingBar::create();
  if (type == "Slider") return ui::Slider::create();
  if (type == "TextField") return ui::TextField::create();
  return nullptr;
}

// The order of the tests matters: a ListView is also a ScrollView, and a ScrollView is also a
// Layout, so the most derived class must be tried first or its own properties would stay unread. A
// plain "Node" matches no branch and reads nothing.
void applyKindProperties(ui::Widget& widget, Properties& props, PictureLoader& pictures) {
  if (auto* list = dynamic_cast<ui::ListView*>(&widget)) {
    applyPanel(*list, props, pictures);
    applyScrollView(*list, props, false);
    applyListView(*list, props);
  } else if (auto* view = dynamic_cast<ui::ScrollView*>(&widget)) {
    applyPanel(*view, props, pictures);
    applyScrollView(*view, props, true);
  } else if (auto* panel = dynamic_cast<ui::Layout*>(&widget)) {
    applyPanel(*panel, props, pictures);
  } else if (auto* button = dynamic_cast<ui::Button*>(&widget)) {
    applyButton(*button, props, pictures);
  } else if (auto* image = dynamic_cast<ui::ImageView*>(&widget)) {
    applyImageView(*image, props, pictures);
  } else if (auto* text = dynamic_cast<ui::Text*>(&widget)) {
    applyText(*text, props);
  } else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(&widget)) {
    applyTextAtlas(*atlas, props, pictures);
  } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(&widget)) {
    applyLoadingBar(*bar, props, pictures);
  } else if (auto* slider = dynamic_cast<ui::Slider*>(&widget)) {
    applySlider(*slider, props, pictures);
  } else if (auto* field = dynamic_cast<ui::TextField*>(&widget)) {
    applyTextField(*field, props, pictures);
  }
}

void addFileChild(ui::Widget& parent, ui::WidgetPtr child, int zOrder) {
  // Set on the child itself because pushBackCustomItem() takes no order. The child must not be
  // null, and it is moved away below.
  child->setLocalZOrder(zOrder);
  // Tested before ScrollView, since a list would match that branch too and the child would bypass
  // its items.
  if (auto* list = dynamic_cast<ui::ListView*>(&parent)) {
    list->pushBackCustomItem(std::move(child));
  } else if (auto* view = dynamic_cast<ui::ScrollView*>(&parent)) {
    view->getInnerContainer()->addChild(std::move(child), zOrder);
  } else {
    parent.addChild(std::move(child), zOrder);
  }
}

}  // namespace engine::layout
