/*
 * Turns markup into a rich text in one pass: the reader splits the string into elements, each
 * known one becomes a line break, a label or an image, and the result is laid out once at the end.
 * An element that cannot be built yields a null node and a warning, and the rest are still added.
 * Tappable nodes carry their own id and value but reach the callback through a weak reference to
 * the text.
 */
#include "app/utils/RichTextEx.h"

#include "app/utils/GlobalHelpers.h"
#include "app/utils/LabelTTFEx.h"
#include "app/utils/MarkupReader.h"
#include "app/utils/UiUtilTouch.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {

void warn(const std::string& what) { log::warn("RichTextEx: " + what + " skipped"); }

// A size attribute as a positive number; none when absent or not one.
std::optional<float> sizeAttribute(const markup::Element& element, std::string_view name) {
  const auto text = element.attribute(name);
  if (!text) return std::nullopt;
  const auto number = helpers::parseNumber(*text);
  // An absent attribute has already returned without a warning; one that is present but
  // unreadable, zero or negative is logged. Both return none, so the caller supplies its own
  // fallback.
  if (!number || *number <= 0.0) {
    log::warn("RichTextEx: <" + element.tag + "> " + std::string(name) + "=\"" + std::string(*text) +
              "\" is not a size");
    return std::nullopt;
  }
  return static_cast<float>(*number);
}

}  // namespace

RichTextExPtr RichTextEx::create(std::string_view markup, TapCallback callback) {
  // The object must already be owned by a shared pointer when build runs, since makeTappable uses
  // weak_from_this(), which would be empty inside a constructor.
  auto text = make<RichTextEx>();
  text->callback_ = std::move(callback);
  text->build(markup);
  return text;
}

void RichTextEx::build(std::string_view text) {
  const markup::Document doc = markup::read(text);
  for (const std::string& problem : doc.problems) warn(problem);
  for (const markup::Element& element : doc.elements) {
    if (element.tag == "br") {
      pushBackElement(ui::RichElement::newLine(0));
      continue;
    }
    NodePtr node;
    if (element.tag == "t")
      node = textRun(element);
    else if (element.tag == "i")
      node = picture(element);
    else
      warn("unknown tag <" + element.tag + ">");
    if (node) pushBackElement(ui::RichElement::customNode(0, Color3B::WHITE, 255, node));
  }
  formatText();
}

NodePtr RichTextEx::textRun(const markup::Element& element) {
  const std::string font(element.attribute("f").value_or(kDefaultFont));
  const float size = sizeAttribute(element, "s").value_or(kDefaultSize);
  const auto colour = element.attribute("c");
  auto run = LabelTTFEx::create(element.content, font, size, colour ? markup::colorValue(*colour) : Color3B::WHITE);
  if (const auto id = element.attribute("id")) {
    run->enableUnderLine();
    makeTappable(*run, std::string(*id), element.content);
  }
  return run;
}

NodePtr RichTextEx::picture(const markup::Element& element) {
  const auto source = element.attribute("s");
  if (!source || source->empty()) {
    warn("<i> without a source");
    return nullptr;
  }
  const bool frame = source->starts_with('#');
  const std::string name(frame ? source->substr(1) : *source);
  auto image = ui::ImageView::create();
  if (!image->loadTexture(name, frame ? ui::ImageSource::Frame : ui::ImageSource::File)) {
    warn(std::string(frame ? "missing frame " : "missing picture ") + name);
    return nullptr;
  }
  const auto width = sizeAttribute(element, "w");
  const auto height = sizeAttribute(element, "h");
  if (width || height) {
    const Size own = image->getContentSize();
    image->ignoreContentAdaptWithSize(false);
    // A side that is not given keeps the picture's own size, without preserving proportions:
    // w="40" on a 100 by 80 picture gives 40 by 80.
    image->setContentSize({width.value_or(own.width), height.value_or(own.height)});
  }
  if (const auto id = element.attribute("id")) makeTappable(*image, std::string(*id), name);
  return image;
}

void RichTextEx::makeTappable(Node& node, std::string id, std::string value) {
  // The handler belongs to a node inside this text, so capturing a strong pointer could form a
  // cycle that keeps both alive. With the weak one, a tap that arrives after the text is gone does
  // nothing.
  std::weak_ptr<Node> self = weak_from_this();
  UiUtil::nodeTouchEvent(
      &node,
      [self, id = std::move(id), value = std::move(value)](const UiUtil::NodeTouchEvent& event) {
        auto alive = std::static_pointer_cast<RichTextEx>(self.lock());
        if (alive && event.name == "clicked" && alive->callback_) alive->callback_(id, value);
      },
      UiUtil::NodeTouchOptions{.click_only = true});
}
