/*
 * Answers litehtml's callbacks: it measures text, looks up style sheets and images by resolved
 * address, notes the ones not found, and turns drawing calls into child nodes of the target. The
 * page address must be set before a document is created, since every address is resolved against
 * it. Measuring works without a target, but drawing adds nothing until setTarget() has given one.
 * litehtml counts y down from the page's top and the nodes count it up, so each drawing method
 * subtracts from pageHeight_.
 */
#include "engine/ui/HtmlPageContainer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/net/Url.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/text/FontCache.h"

namespace engine::ui {

namespace {

Color4B toColor(litehtml::web_color c) { return {c.red, c.green, c.blue, c.alpha}; }

}  // namespace

// The resources are held by reference: the caller must keep them alive, and whatever it adds later
// is found by the next lookup.
HtmlPageContainer::HtmlPageContainer(const Resources& resources, float defaultFontSize)
    : resources_(resources), defaultFontSize_(defaultFontSize) {}

// Swapping empties the stored link, so a second call returns an empty string until another link is
// clicked.
std::string HtmlPageContainer::takeClickedLink() {
  std::string link;
  link.swap(clickedLink_);
  return link;
}

// Resolves in two steps: baseurl against the page's base, then src against the result. On the page
// /news/a.html, with a sheet at css/main.css and src ../img/p.png, the usual rules give
// /news/css/main.css and then /news/img/p.png. The result is the key of both caches and both
// missing sets, so lookups must go through here.
std::string HtmlPageContainer::resolve(const char* src, const char* baseurl) const {
  const std::string base = baseurl && *baseurl ? net::resolveUrl(base_, baseurl) : base_;
  return net::resolveUrl(base, src ? src : "");
}

// Returns null for a handle that was never given out or is already deleted; text_width() then
// answers 0 and draw_text() draws nothing. The pointer is good until that font is deleted.
const HtmlPageContainer::Font* HtmlPageContainer::font(litehtml::uint_ptr handle) const {
  auto it = fonts_.find(handle);
  return it == fonts_.end() ? nullptr : &it->second;
}

// Picks a font file from the CSS family list, fills in the metrics litehtml lays lines out with,
// and stores the choice under a new handle. Weight and italic play no part in choosing the file.
litehtml::uint_ptr HtmlPageContainer::create_font(const litehtml::tchar_t* faceName, int size, int,
                                                  litehtml::font_style, unsigned int decoration,
                                                  litehtml::font_metrics* fm) {
  Font f;
  // The first family of the list that resolves, else the system's Chinese font.
  std::string families = faceName ? faceName : "";
  std::size_t start = 0;
  // Takes one family per pass until one has a path. For "Foo Sans", serif the first pass strips
  // the quotes and tries Foo Sans; if that has no path, the second trims the space, skips serif as
  // a generic name and ends the loop, leaving the choice to the system font below.
  while (f.path.empty() && start <= families.size()) {
    std::size_t end = families.find(',', start);
    std::string family = families.substr(start, end == std::string::npos ? std::string::npos : end - start);
    family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
    family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
    while (!family.empty() && std::isspace(static_cast<unsigned char>(family.front()))) family.erase(0, 1);
    while (!family.empty() && std::isspace(static_cast<unsigned char>(family.back()))) family.pop_back();
    // The default font name is "sans-serif", so text without a family of its own skips this and
    // gets the system's Chinese font.
    if (!family.empty() && family != "sans-serif" && family != "serif") f.path = resolveFontPath(family);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (f.path.empty()) f.path = systemChineseFontPath();
  f.size = std::max(size, 1);
  f.decoration = decoration;
  TTF_Font* ttf = text::openFont(f.path, f.size);
  if (fm) {
    // Without a usable font the metrics are estimated from the size: 20 gives an ascent of 16, a
    // descent of 4 and a height of 20. SDL_ttf reports the descent as a negative number and
    // litehtml expects a positive one, hence the sign.
    fm->ascent = ttf ? TTF_FontAscent(ttf) : f.size * 4 / 5;
    fm->descent = ttf ? -TTF_FontDescent(ttf) : f.size / 5;
    fm->height = ttf ? TTF_FontHeight(ttf) : f.size;
    fm->x_height = f.size / 2;
    fm->draw_spaces = false;
    // Kept for draw_text(), which needs the baseline to place an underline.
    f.ascent = fm->ascent;
  }
  // Handles count up from 1 and are not used again after delete_font(), so an old handle cannot
  // come to mean another font.
  const litehtml::uint_ptr handle = nextFont_++;
  fonts_[handle] = f;
  return handle;
}

void HtmlPageContainer::delete_font(litehtml::uint_ptr handle) { fonts_.erase(handle); }

int HtmlPageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
  const Font* f = font(handle);
  if (!f || !text || !*text) return 0;
  TTF_Font* ttf = text::openFont(f->path, f->size);
  int w = 0, h = 0;
  // An estimate when the font cannot be opened or measured: half the size per byte. "abc" at size
  // 20 gives 30, and so does a single Chinese character, which takes three bytes in UTF-8.
  if (!ttf || TTF_SizeUTF8(ttf, text, &w, &h) != 0) return int(std::string_view(text).size()) * f->size / 2;
  return w;
}

void HtmlPageContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                                  litehtml::web_color color, const litehtml::position& pos) {
  const Font* f = font(handle);
  if (!f || !target_ || !text || !*text) return;
  auto label = Label::createWithTTF(text, f->path, float(f->size));
  label->setTextColor(toColor(color));
  // Anchored at its top left corner, because pos gives the top of the text: on a page 500 high, y
  // 40 becomes 460.
  label->setAnchorPoint({0.f, 1.f});
  label->setPosition({float(pos.x), pageHeight_ - float(pos.y)});
  target_->addChild(label);
  if (f->decoration & litehtml::font_decoration_underline) {
    // Two pixels below the baseline and a sixteenth of the font size thick, at least 1: size 16
    // gives 1 and size 32 gives 2.
    fillRect(pos.x, pos.y + f->ascent + 2, pos.width, std::max(1, f->size / 16), color);
  }
}

// The layer is placed by its bottom edge, so the height is subtracted as well: on a page 500 high,
// a rectangle at y 40 and 20 high goes to 440. Empty or fully transparent rectangles add no node,
// which spares one for each element without a background.
void HtmlPageContainer::fillRect(int x, int y, int width, int height, litehtml::web_color color) {
  if (!target_ || width <= 0 || height <= 0 || color.alpha == 0) return;
  auto layer = LayerColor::create(toColor(color), Size{float(width), float(height)});
  layer->setPosition({float(x), pageHeight_ - float(y + height)});
  target_->addChild(layer);
}

void HtmlPageContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
  if (marker.marker_type == litehtml::list_style_type_none) return;
  // The marker is drawn as a square, half the shorter side of its box and centred. A box of 10x12
  // gives a side of 5, offset by 2 and 3.
  const int side = std::max(2, std::min(marker.pos.width, marker.pos.height) / 2);
  fillRect(marker.pos.x + (marker.pos.width - side) / 2, marker.pos.y + (marker.pos.height - side) / 2, side, side,
           marker.color);
}

void HtmlPageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  const std::string address = resolve(src, baseurl);
  // A null entry counts as present, so a picture that has already failed is not noted as missing
  // again.
  if (!resources_.images.count(address)) missingImages_.insert(address);
}

void HtmlPageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                       litehtml::size& sz) {
  auto it = resources_.images.find(resolve(src, baseurl));
  if (it == resources_.images.end() || !it->second) {
    // A picture that is unknown or failed takes no room; the page has to be laid out again once
    // its real size is known.
    sz.width = sz.height = 0;
    return;
  }
  sz.width = it->second->getPixelsWide();
  sz.height = it->second->getPixelsHigh();
}

void HtmlPageContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
  const auto& box = bg.clip_box;
  // The colour is added before the picture, so that the picture lies over it.
  fillRect(box.x, box.y, box.width, box.height, bg.color);
  if (bg.image.empty() || !target_) return;
  auto it = resources_.images.find(resolve(bg.image.c_str(), bg.baseurl.c_str()));
  if (it == resources_.images.end() || !it->second || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  auto sprite = Sprite::createWithTexture(it->second);
  sprite->setAnchorPoint({0.f, 1.f});
  sprite->setPosition({float(bg.position_x), pageHeight_ - float(bg.position_y)});
  // Scales from the picture's own pixels to the size litehtml worked out: 200 pixels shown 50 wide
  // gives 0.25.
  sprite->setScaleX(float(bg.image_size.width) / float(it->second->getPixelsWide()));
  sprite->setScaleY(float(bg.image_size.height) / float(it->second->getPixelsHigh()));
  target_->addChild(sprite);
}

void HtmlPageContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p,
                                     bool) {
  // A side can have a width and still be invisible through its style, so both are checked.
  auto shown = [](const litehtml::border& side) {
    return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
  };
  if (shown(b.top)) fillRect(p.x, p.y, p.width, b.top.width, b.top.color);
  // Bottom and right sides are measured inwards from the far edge, which keeps the border inside
  // the box.
  if (shown(b.bottom)) fillRect(p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width, b.bottom.color);
  if (shown(b.left)) fillRect(p.x, p.y, b.left.width, p.height, b.left.color);
  if (shown(b.right)) fillRect(p.x + p.width - b.right.width, p.y, b.right.width, p.height, b.right.color);
}

void HtmlPageContainer::set_base_url(const litehtml::tchar_t* base_url) {
  // Resolved against the present base, so a relative base address works too. setPageAddress()
  // undoes it before the next build.
  if (base_url && *base_url) base_ = net::resolveUrl(base_, base_url);
}

void HtmlPageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // A link within the page is ignored. Any other is stored as a full address until
  // takeClickedLink() fetches it.
  if (url && *url && url[0] != '#') clickedLink_ = resolve(url, nullptr);
}

// The casts to unsigned char are needed: toupper() and tolower() are undefined for negative
// values, which the bytes of Chinese text are where char is signed.
void HtmlPageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

void HtmlPageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  const std::string address = resolve(url.c_str(), baseurl.c_str());
  // From here on the sheet's own address is the base, so relative addresses inside it are resolved
  // against the sheet and not the page.
  baseurl = address;
  auto it = resources_.styleSheets.find(address);
  if (it == resources_.styleSheets.end()) {
    // The text is left as it was, and the document is built without this sheet. Its rules take
    // effect only when a document is created again with the sheet in the cache.
    missingCss_.insert(address);
    return;
  }
  text = it->second;
}

void HtmlPageContainer::get_client_rect(litehtml::position& client) const {
  client.x = client.y = 0;
  client.width = viewWidth_;
  client.height = viewHeight_;
}

void HtmlPageContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // Device and view sizes are the same, so media queries on the device's width follow the view and
  // not the screen.
  media.width = media.device_width = viewWidth_;
  media.height = media.device_height = viewHeight_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void HtmlPageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "zh";
  culture = "CN";
}

// litehtml takes its basic styles from the host. The rule with display: none matters most: without
// it the text of scripts and styles would appear on the page.
const char* htmlDefaultStyleSheet() {
  return R"css(
html, body, div, p, address, blockquote, center, dd, dl, dt, form, h1, h2, h3, h4, h5, h6, hr, ol, ul, pre,
header, footer, section, article, nav, main, aside, figure, figcaption { display: block; }
head, script, style, title, meta, link, noscript, template { display: none; }
li { display: list-item; }
span, a, b, strong, i, em, u, small, big, font, label, sub, sup, code { display: inline; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; } tfoot { display: table-footer-group; }
tr { display: table-row; } td, th { display: table-cell; padding: 1px; } th { font-weight: bold; }
body { margin: 8px; color: #000000; }
p, dl, ul, ol, blockquote, pre, figure { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4, h5, h6 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
ul, ol { padding-left: 40px; } ul { list-style-type: disc; } ol { list-style-type: decimal; }
b, strong { font-weight: bold; } i, em { font-style: italic; } u { text-decoration: underline; }
a { color: #1a56c8; text-decoration: underline; }
small { font-size: 0.83em; } big { font-size: 1.17em; }
center { text-align: center; }
hr { border-style: solid; border-width: 1px; border-color: #bbbbbb; margin-top: 0.5em; margin-bottom: 0.5em; }
pre { white-space: pre; }
)css";
}

}  // namespace engine::ui
