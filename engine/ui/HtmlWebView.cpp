/*
 * Shows an https page: it fetches the HTML, has litehtml lay it out through HtmlPageContainer and
 * puts the resulting nodes into a vertical scroll view. loadURL() starts a fresh Page; onPage()
 * stores the HTML and buildDocument() parses it, asks for missing style sheets and parses it again
 * when the last has come. Only then is the page laid out and reported as finished, while images
 * follow and each causes another layout. Answers carry the generation they were asked in, so those
 * for an earlier page are dropped.
 */
#include "engine/ui/HtmlWebView.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/HtmlPageContainer.h"

namespace engine::ui {

namespace {

constexpr float kTapDistance = 10.f;

// Null on failure; stored in the image cache, it marks the picture as failed, so it is not asked
// for again.
TexturePtr decodePicture(const std::string& bytes) {
  Image image;
  std::string error;
  if (!decodeImage(bytes, image, error)) {
    log::warn("web view: " + error);
    return nullptr;
  }
  return Texture::fromImage(std::move(image));
}

}  // namespace

// Everything that belongs to one load. The order of members matters: the container refers to
// resources, and the document uses container and context, so it is declared after them and
// destroyed before them.
struct HtmlWebView::Page {
  HtmlPageContainer::Resources resources;
  HtmlPageContainer container{resources, kDefaultFontSize};
  litehtml::context context;
  litehtml::document::ptr document;
  std::string html;
  std::vector<net::RequestId> requests;
  std::set<std::string> requested;
  // While this is above zero, nothing is laid out.
  int pendingSheets = 0;
  bool announced = false;

  Page() { context.load_master_stylesheet(htmlDefaultStyleSheet()); }
};

HtmlWebView::HtmlWebView(net::HttpClient& http) : http_(http), page_(std::make_unique<Page>()) {
  background_ = LayerColor::create({255, 255, 255, 255}, Size{1.f, 1.f});
  addChild(background_);
  scroll_ = ScrollView::create();
  scroll_->setDirection(ScrollDirection::Vertical);
  scroll_->setBounceEnabled(true);
  addChild(scroll_);
  content_ = std::make_shared<Node>();
  scroll_->getInnerContainer()->addChild(content_);
  // A touch that ends within kTapDistance of its start is a click; a longer one was meant to
  // scroll.
  scroll_->addTouchEventListener([this](Widget* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    const Vec2 from = sender->getTouchBeganPosition(), to = sender->getTouchEndPosition();
    if ((to - from).length() <= kTapDistance) clickAt(to);
  });
  onSizeChanged();
}

HtmlWebView::~HtmlWebView() { cancelRequests(); }

// The client is captured by reference, so it must outlive the factory and the views made by it.
WebViewFactory HtmlWebView::factory(net::HttpClient& http) {
  return [&http] { return std::make_shared<HtmlWebView>(http); };
}

void HtmlWebView::cleanup() {
  cancelRequests();
  WebView::cleanup();
}

void HtmlWebView::cancelRequests() {
  if (!page_) return;
  // Ids stay in the list after their answers have come, so cancel() is also called for requests
  // that are already done.
  for (auto id : page_->requests) http_.cancel(id);
  page_->requests.clear();
}

Size HtmlWebView::pageSize() const {
  if (!page_->document) return {};
  return {float(page_->document->width()), float(page_->document->height())};
}

void HtmlWebView::loadURL(const std::string& url, bool cleanCachedData) {
  cancelRequests();
  ++generation_;
  auto next = std::make_unique<Page>();
  // Must happen before page_ is replaced. Failures are carried over as well: an empty sheet or a
  // null image counts as known and is fetched again only after a load with cleanCachedData.
  if (!cleanCachedData) next->resources = page_->resources;
  page_ = std::move(next);
  content_->removeAllChildren();
  url_ = url;
  page_->container.setPageAddress(url);
  if (net::urlScheme(url) != "https") {
    failLoad("only https pages are shown: " + url);
    return;
  }
  fetchPage();
}

void HtmlWebView::fetchPage() {
  const unsigned generation = generation_;
  std::weak_ptr<Node> weak = weak_from_this();
  net::HttpRequest request;
  request.url = url_;
  page_->requests.push_back(http_.send(std::move(request), [this, weak, generation](const net::HttpResponse& r) {
    // The captured this may be used only once the lock has shown that the view still exists.
    if (weak.lock()) onPage(r, generation);
  }));
}

void HtmlWebView::failLoad(const std::string& why) {
  log::warn("web view: " + why);
  // Reported on the next frame, never inside loadURL().
  const std::string url = url_;
  // The address is copied, because another loadURL() may change url_ before the next frame.
  scheduleOnce([this, url] { sendDidFail(url); }, 0.f, "web view failed");
}

void HtmlWebView::onPage(const net::HttpResponse& response, unsigned generation) {
  if (generation != generation_) return;
  if (!response.ok || response.status != 200) {
    log::warn("web view: " + url_ + " answered " + std::to_string(response.status) + " " + response.error);
    sendDidFail(url_);
    return;
  }
  // Kept in the page, since the document is parsed again from it after the style sheets arrive.
  page_->html = response.body;
  buildDocument();
}

void HtmlWebView::fetch(const std::string& address, bool styleSheet) {
  // Each address is asked for at most once per page, however often the document is rebuilt.
  if (!page_->requested.insert(address).second) return;
  if (net::urlScheme(address) != "https") {
    log::warn("web view: skipped a resource that is not https: " + address);
    // An empty entry makes the next build find the sheet instead of waiting for it.
    if (styleSheet) page_->resources.styleSheets[address] = "";
    else page_->resources.images[address] = nullptr;
    return;
  }
  if (styleSheet) ++page_->pendingSheets;
  const unsigned generation = generation_;
  std::weak_ptr<Node> weak = weak_from_this();
  net::HttpRequest request;
  request.url = address;
  page_->requests.push_back(
      http_.send(std::move(request), [this, weak, generation, address, styleSheet](const net::HttpResponse& r) {
        if (weak.lock()) onResource(address, styleSheet, r, generation);
      }));
}

void HtmlWebView::onResource(const std::string& address, bool styleSheet, const net::HttpResponse& response,
                             unsigned generation) {
  if (generation != generation_) return;
  const bool ok = response.ok && response.status == 200;
  if (!ok) log::warn("web view: " + address + " answered " + std::to_string(response.status));
  if (styleSheet) {
    // A failed sheet is stored as empty text and still counts as arrived, so it cannot hold the
    // page back. With two sheets pending, the first answer leaves 1 and the second reaches 0 and
    // rebuilds.
    page_->resources.styleSheets[address] = ok ? response.body : "";
    if (--page_->pendingSheets == 0) buildDocument();
  } else {
    page_->resources.images[address] = ok ? decodePicture(response.body) : nullptr;
    // While sheets are pending the picture is only cached; the coming rebuild will use it.
    if (page_->document && page_->pendingSheets == 0) layOut();  // laid out again with its size
  }
}

void HtmlWebView::buildDocument() {
  auto& container = page_->container;
  // The previous build may have moved the base through the page's own base address.
  container.setPageAddress(url_);
  container.missingStyleSheets().clear();
  container.missingImages().clear();
  container.setViewport(int(getContentSize().width), int(getContentSize().height));
  page_->document = litehtml::document::createFromString(page_->html.c_str(), &container, &page_->context);
  // A sheet that has arrived may import others, which are found missing in the rebuild and start
  // another round. The rounds end because fetch() ignores addresses it has already seen.
  for (const auto& sheet : std::set<std::string>(container.missingStyleSheets())) fetch(sheet, true);
  if (page_->pendingSheets > 0) return;  // built again when they have come
  layOut();
  for (const auto& image : std::set<std::string>(container.missingImages())) fetch(image, false);
  if (!page_->announced) {
    // Set first and reported last: a handler may start another load, which replaces page_.
    page_->announced = true;
    sendDidFinish(url_);
  }
}

void HtmlWebView::layOut() {
  content_->removeAllChildren();
  auto& document = page_->document;
  if (!document) return;
  const Size view = getContentSize();
  background_->setVisible(!isBackgroundTransparent());
  document->render(int(view.width));
  const float width = float(document->width()), height = float(document->height());
  // Only shrinks. A page 800 wide and 2000 high in a view 400 wide gets 0.5 and takes 1000 units
  // of scroll height.
  const float scale = getScalesPageToFit() && width > view.width && width > 0 ? view.width / width : 1.f;
  scroll_->setInnerContainerSize({view.width, std::max(view.height, height * scale)});
  scroll_->jumpToTop();
  content_->setScale(scale);
  // The content's origin is the page's bottom, so a short page is raised to start at the top: 250
  // high in a view of 600, it is placed at 350.
  content_->setPosition({0.f, scroll_->getInnerContainerSize().height - height * scale});
  page_->container.setTarget(content_.get(), height);
  // The clip covers the whole page, as parts scrolled out of view need their nodes too.
  litehtml::position clip(0, 0, int(width), int(height));
  document->draw(0, 0, 0, &clip);
  // Drawing outside this method then adds nothing, and the container keeps no pointer to the node.
  page_->container.setTarget(nullptr, 0.f);
}

void HtmlWebView::clickAt(Vec2 worldPoint) {
  auto& document = page_->document;
  if (!document) return;
  // This undoes both scrolling and scale; the y axis is then flipped. On a page 2000 high, a local
  // y of 1900 is 100 from the top.
  const Vec2 local = content_->convertToNodeSpace(worldPoint);
  const float pageHeight = float(document->height());
  const int x = int(local.x), y = int(pageHeight - local.y);
  litehtml::position::vector redraw;
  // litehtml sees a click only when press and release hit the same element; it then calls
  // on_anchor_click(), which leaves the link to be taken below.
  document->on_lbutton_down(x, y, x, y, redraw);
  document->on_lbutton_up(x, y, x, y, redraw);
  const std::string link = page_->container.takeClickedLink();
  if (!link.empty()) followLink(link);
}

void HtmlWebView::onSizeChanged() {
  WebView::onSizeChanged();
  const Size size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  background_->setContentSize(size);
  background_->setVisible(!isBackgroundTransparent());
  scroll_->setContentSize(size);
  // A new width breaks the lines differently, so the finished document is laid out again without
  // being fetched or parsed.
  if (page_ && page_->document && page_->pendingSheets == 0) layOut();
}

}  // namespace engine::ui
