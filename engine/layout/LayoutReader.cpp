/*
 * Builds a widget tree from layout JSON. parseLayout() checks the top level, loads the named
 * sheets, then lets TreeReader::build() create the nodes recursively, parent first, noting named
 * ones on the way. Inside, a bad property is thrown as PropertyError, to which build() adds the
 * node path as NodeError; parseLayout() turns these into the LayoutError of the result.
 * loadLayout() only finds and reads the file ahead of that.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"
#include "engine/layout/WidgetBuilders.h"

namespace engine::layout {
namespace {

constexpr int kFormatVersion = 1;
// Bounds the recursion of build(). The root is depth 0, so a node at depth 64 is still accepted
// and its child is refused.
constexpr int kMaxDepth = 64;

struct NodeError {
  std::string path;
  std::string message;
};

class TreeReader {
 public:
  explicit TreeReader(std::vector<std::string>& sheets) : pictures_(sheets) {}

  PictureLoader& pictures() { return pictures_; }
  std::vector<Node*> takeNamed() { return std::move(named_); }

  // `segment` names the node in paths when it has no name of its own.
  ui::WidgetPtr build(const codec::Json& json, const std::string& parentPath, const std::string& segment,
                      int depth) {
    std::string path = parentPath.empty() ? segment : parentPath + "/" + segment;
    if (!json.is_object()) throw NodeError{path, "a node must be a JSON object"};
    if (json.contains("name") && json["name"].is_string() && !json["name"].get<std::string>().empty()) {
      // The name replaces the segment: under Panel_root, the third child is Panel_root/[2] when
      // unnamed and Panel_root/Button_ok when it has that name. Set before the checks below so
      // that their errors carry it.
      path = (parentPath.empty() ? "" : parentPath + "/") + json["name"].get<std::string>();
    }
    if (depth > kMaxDepth) throw NodeError{path, "nodes nested deeper than " + std::to_string(kMaxDepth)};

    ui::WidgetPtr widget;
    const codec::Json* children = nullptr;
    try {
      auto typeIt = json.find("type");
      if (typeIt == json.end()) throw PropertyError("missing 'type'");
      if (!typeIt->is_string()) throw PropertyError("bad value for 'type': expected a text");
      std::string type = typeIt->get<std::string>();
      widget = createWidget(type);
      if (!widget) throw PropertyError("unknown type '" + type + "'");
      Properties props(json, type);
      props.string("type");
      applyNodeProperties(*widget, props);
      applyKindProperties(*widget, props, pictures_);
      children = props.raw("children");
      if (children && !children->is_array()) throw PropertyError("bad value for 'children': expected a list");
      // Must stay last, when the known keys, 'type' and 'children' included, have been asked for
      // through props.
      props.finish();
    } catch (const PropertyError& e) {
      throw NodeError{path, e.what()};
    }
    // Entered before the children are built, which gives find() its parent-first order. The raw
    // pointer is kept alive by the tree.
    if (!widget->getName().empty()) named_.push_back(widget.get());
    if (children) {
      for (std::size_t i = 0; i < children->size(); ++i) {
        // Appended, not "[" + text: GCC 12 warns (-Wrestrict) wrongly on that form.
        std::string step = "[";
        step += std::to_string(i);
        step += ']';
        ui::WidgetPtr child = build((*children)[i], path, step, depth + 1);
        addFileChild(*widget, child, child->getLocalZOrder());
        // Done after adding, since the child had no parent when applyNodeProperties() set the
        // percentage.
        child->applyPositionPercent();
      }
    }
    return widget;
  }

 private:
  static void applyNodeProperties(ui::Widget& w, Properties& props) {
    // An absent property gives an empty optional and its setter isn't called, so the widget keeps
    // what createWidget() gave it.
    if (auto name = props.string("name")) w.setName(*name);
    if (auto tag = props.integer("tag", -1, 1 << 30)) w.setTag(*tag);
    if (auto z = props.integer("zOrder", -100000, 100000)) w.setLocalZOrder(*z);
    if (auto anchor = props.vec2("anchor")) w.setAnchorPoint(*anchor);
    if (auto size = props.size("size")) w.setContentSize(*size);
    if (auto position = props.vec2("position")) w.setPosition(*position);
    if (auto percent = props.vec2("percentPosition")) w.setPositionPercent(*percent);
    if (auto scale = props.scale("scale")) w.setScale(scale->x, scale->y);
    if (auto rotation = props.number("rotation")) w.setRotation(*rotation);
    if (auto visible = props.boolean("visible")) w.setVisible(*visible);
    // The limits 0 and 255 match what the cast to uint8_t can hold without wrapping.
    if (auto opacity = props.integer("opacity", 0, 255)) w.setOpacity(static_cast<std::uint8_t>(*opacity));
    if (auto color = props.color3("color")) w.setColor(*color);
    if (auto touch = props.boolean("touchEnabled")) w.setTouchEnabled(*touch);
    if (auto swallow = props.boolean("swallowTouches")) w.setSwallowTouches(*swallow);
    if (auto enabled = props.boolean("enabled")) w.setEnabled(*enabled);
  }

  PictureLoader pictures_;
  std::vector<Node*> named_;
};

LayoutError fileError(std::string_view file, std::string message) {
  return LayoutError{std::string(file), {}, std::move(message)};
}

}  // namespace

std::string LayoutError::describe() const {
  std::string text = file + ": ";
  if (!nodePath.empty()) text += "node " + nodePath + ": ";
  return text + message;
}

LoadedLayout::LoadedLayout(ui::WidgetPtr root, std::vector<Node*> named, std::vector<std::string> sheets,
                           std::string file)
    : root_(std::move(root)), named_(std::move(named)), sheets_(std::move(sheets)), file_(std::move(file)) {}

Node* LoadedLayout::find(std::string_view name) const {
  // Compares the names as they are now, so a node renamed after loading is found under its new
  // name; a node that had no name at loading isn't in the list.
  for (Node* node : named_) {
    if (node->getName() == name) return node;
  }
  return nullptr;
}

LoadResult parseLayout(std::string_view text, std::string_view file) {
  codec::JsonError jsonError;
  std::optional<codec::Json> doc = codec::parseJson(text, &jsonError);
  if (!doc) return fileError(file, jsonError.reason);
  if (!doc->is_object()) return fileError(file, "the file must hold a JSON object");

  auto version = doc->find("layout");
  // The order of the tests counts: the iterator is checked before use and the type before
  // get<int>(). A version written as 1.0 is a float and is refused.
  if (version == doc->end() || !version->is_number_integer() || version->get<int>() != kFormatVersion) {
    return fileError(file, "'layout' must be the format version " + std::to_string(kFormatVersion));
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "layout" && key != "sheets" && key != "root") return fileError(file, "unknown key '" + key + "'");
  }
  auto root = doc->find("root");
  if (root == doc->end()) return fileError(file, "missing 'root'");

  std::vector<std::string> sheets;
  TreeReader reader(sheets);
  if (auto list = doc->find("sheets"); list != doc->end()) {
    if (!list->is_array()) return fileError(file, "'sheets' must be a list of sheet names");
    for (const auto& sheet : *list) {
      if (!sheet.is_string() || sheet.get<std::string>().empty()) {
        return fileError(file, "'sheets' must be a list of sheet names");
      }
      try {
        // Sheets come before the tree, so a missing one is reported for the file and no node is
        // built.
        reader.pictures().requireSheet(sheet.get<std::string>());
      } catch (const PropertyError& e) {
        return fileError(file, e.what());
      }
    }
  }
  try {
    ui::WidgetPtr widget = reader.build(*root, "", "(root)", 0);
    return LoadedLayout(std::move(widget), reader.takeNamed(), std::move(sheets), std::string(file));
  } catch (const NodeError& e) {
    // NodeError doesn't derive from std::exception, so it needs its own handler; other failures
    // reach the next one and are reported without a node path.
    return LayoutError{std::string(file), e.path, e.message};
  } catch (const std::exception& e) {
    return fileError(file, e.what());
  }
}

LoadResult loadLayout(std::string_view name) {
  std::string key(name);
  // "screens/Dialog" becomes "screens/Dialog.layout.json". Errors use this key, not the resolved
  // full path.
  if (!key.ends_with(kLayoutExtension)) key += kLayoutExtension;
  std::optional<fs::ResolvedPath> resolved = fs::searchPaths().resolve(key);
  if (!resolved) return fileError(key, "not found through the search paths");
  fs::Result<std::string> text = fs::readFile(resolved->fullPath);
  if (!text) return fileError(key, text.error());
  return parseLayout(*text, key);
}

}  // namespace engine::layout
