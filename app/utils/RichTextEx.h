#pragma once
// A line of text runs and pictures from a small tag markup (MarkupReader.h),
// built once at creation:
//
//   <t f="font" s="30" c="#f80" id="more">tap here</t>   a text run
//   <i s="#frame.png" w="40" h="40" id="star"/>          a picture ("#": a sheet frame)
//   <br/>                                                a line break
//
// Runs and pictures with an id are tappable (tappable runs are underlined):
// a touch that begins and ends on one calls back with the id and the run's
// text or the picture's source (without the "#").
//
// Markup outside that is skipped with a warning naming it: an unknown tag,
// a picture without a source, a missing picture or frame, an unclosed
// element. A size that is not a positive number counts as 24; a colour that
// is not "#rgb" or "#rrggbb" gives black. Text between elements is not shown.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace markup {
struct Element;
}

class RichTextEx;
using RichTextExPtr = std::shared_ptr<RichTextEx>;

class RichTextEx : public engine::ui::RichText {
 public:
  using TapCallback = std::function<void(const std::string& id, const std::string& value)>;
  static constexpr const char* kDefaultFont = "0_UIPic/gamefont.TTF";
  static constexpr float kDefaultSize = 24.f;

  static RichTextExPtr create(std::string_view markup, TapCallback callback = {});
  std::string_view className() const override { return "RichTextEx"; }

 private:
  void build(std::string_view markup);
  engine::NodePtr textRun(const markup::Element& element);
  engine::NodePtr picture(const markup::Element& element);
  void makeTappable(engine::Node& node, std::string id, std::string value);

  TapCallback callback_;
};
