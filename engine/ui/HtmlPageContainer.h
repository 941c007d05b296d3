#pragma once
// What litehtml asks of its host, answered with the engine: fonts and text
// widths from the TrueType fonts labels use, and drawing turned into nodes
// (labels, colour layers, sprites) under a target node whose space has y
// up and the page's top at `pageHeight`. Style sheets and images come from
// the view's caches; what is missing is noted for the view to fetch.
#include <litehtml.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class HtmlPageContainer : public litehtml::document_container {
 public:
  struct Resources {
    std::map<std::string, std::string> styleSheets;  // address -> text
    std::map<std::string, TexturePtr> images;         // address -> picture (null: failed)
  };

  HtmlPageContainer(const Resources& resources, float defaultFontSize);

  void setPageAddress(std::string address) { base_ = std::move(address); }
  void setViewport(int width, int height) { viewWidth_ = width; viewHeight_ = height; }
  // Where the next draw puts its nodes.
  void setTarget(Node* target, float pageHeight) { target_ = target; pageHeight_ = pageHeight; }

  // Addresses asked for that the caches lack; cleared by the view.
  std::set<std::string>& missingStyleSheets() { return missingCss_; }
  std::set<std::string>& missingImages() { return missingImages_; }
  // The link a click hit, taken once.
  std::string takeClickedLink();

  // --- litehtml::document_container ----------------------------------------
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return int(defaultFontSize_); }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font {
    std::string path;
    int size = 0;
    unsigned decoration = 0;
    int ascent = 0;
  };

  std::string resolve(const char* src, const char* baseurl) const;
  // A rectangle of the page (y down) as a colour layer.
  void fillRect(int x, int y, int width, int height, litehtml::web_color color);
  const Font* font(litehtml::uint_ptr handle) const;

  const Resources& resources_;
  float defaultFontSize_;
  std::string base_;
  int viewWidth_ = 0, viewHeight_ = 0;
  Node* target_ = nullptr;
  float pageHeight_ = 0.f;
  std::map<litehtml::uint_ptr, Font> fonts_;
  litehtml::uint_ptr nextFont_ = 1;
  std::set<std::string> missingCss_, missingImages_;
  std::string clickedLink_;
};

// The default styles of the elements (display, margins, headings, lists,
// links), loaded into every page's context before its own sheets.
const char* htmlDefaultStyleSheet();

}  // namespace engine::ui
