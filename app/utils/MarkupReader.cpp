/*
 * Scans markup text once from left to right and collects its top-level elements. Reader::read
 * looks for each '<', has openingTag parse the tag there and matchingClose find its end, then
 * jumps past the whole element, so nested markup stays unparsed in the content. Positions are byte
 * offsets into one shared view of the text. Failures come back as empty optionals, which read
 * turns into problem lines before it goes on.
 */
#include "app/utils/MarkupReader.h"

namespace markup {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A '<' does not end a name, so one inside a name becomes part of it.
bool endsName(char c) { return isSpace(c) || c == '/' || c == '>' || c == '='; }

// An opening tag: "<name attr=value ...>" or "<name .../>".
struct OpeningTag {
  std::string name;
  std::map<std::string, std::string, std::less<>> attributes;
  bool selfClosed = false;
  std::size_t end = 0;  // just past the '>'
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Reads the tag whose '<' is at `at`; none when it never ends.
  std::optional<OpeningTag> openingTag(std::size_t at) const {
    OpeningTag tag;
    std::size_t p = at + 1;
    while (p < text_.size() && !endsName(text_[p])) tag.name += text_[p++];
    // Each pass takes one attribute, skips a lone '/', or stops at the tag's end. Every path that
    // stays in the loop moves p forward.
    while (true) {
      while (p < text_.size() && isSpace(text_[p])) ++p;
      if (p >= text_.size()) return std::nullopt;
      if (text_[p] == '>') break;
      if (text_[p] == '/') {
        if (p + 1 < text_.size() && text_[p + 1] == '>') {
          tag.selfClosed = true;
          ++p;
          break;
        }
        ++p;
        continue;
      }
      std::string name;
      while (p < text_.size() && !endsName(text_[p])) name += text_[p++];
      // Only '=' can give an empty name here. Taking it as the name keeps it from assigning a
      // value to nothing: "<t =5>" yields the attributes "=" and "5", both with empty values.
      if (name.empty()) name += text_[p++];  // a stray '='
      std::string value;
      // A second position looks past spaces for '=', so "a = 5" is one attribute while "a b" is
      // two bare names.
      std::size_t q = p;
      while (q < text_.size() && isSpace(text_[q])) ++q;
      if (q < text_.size() && text_[q] == '=') {
        p = q + 1;
        while (p < text_.size() && isSpace(text_[p])) ++p;
        if (p < text_.size() && (text_[p] == '"' || text_[p] == '\'')) {
          // The search goes straight to the same kind of quote, so a quoted value may hold '>',
          // spaces or the other quote.
          const std::size_t close = text_.find(text_[p], p + 1);
          if (close == std::string_view::npos) return std::nullopt;
          value = text_.substr(p + 1, close - p - 1);
          p = close + 1;
        } else {
          // Only "/>" ends the value, not a lone '/': "s=a/b" keeps its slash, and "w=40/>" gives
          // "40".
          while (p < text_.size() && !isSpace(text_[p]) && text_[p] != '>' && text_.substr(p, 2) != "/>")
            value += text_[p++];
        }
      }
      tag.attributes.emplace(std::move(name), std::move(value));
    }
    tag.end = p + 1;
    return tag;
  }

  // Where the closing tag matching an element `name` opened before `from`
  // starts, and where it ends; none when it is missing.
  std::optional<std::pair<std::size_t, std::size_t>> matchingClose(const std::string& name,
                                                                   std::size_t from) const {
    // Counts the open elements of this name. For "<t>a<t>b</t></t>" it starts at 1 after the first
    // tag, rises to 2, falls to 1, and reaches 0 at the last "</t>".
    int depth = 1;
    std::size_t p = from;
    while ((p = text_.find('<', p)) != std::string_view::npos) {
      const bool closing = p + 1 < text_.size() && text_[p + 1] == '/';
      const std::size_t nameAt = p + (closing ? 2 : 1);
      // nameAt is at most the text's size, so compare cannot throw. The character after the name
      // must end it, or "<tt>" would count as a "t"; the size test comes first to keep that index
      // in range.
      if (text_.compare(nameAt, name.size(), name) != 0 || nameAt + name.size() >= text_.size() ||
          !endsName(text_[nameAt + name.size()])) {
        ++p;
        continue;
      }
      if (closing) {
        const std::size_t end = text_.find('>', nameAt);
        if (end == std::string_view::npos) return std::nullopt;
        if (--depth == 0) return std::pair{p, end + 1};
        p = end + 1;
      } else {
        // Parses the whole inner tag, so a '>' in a quoted value does not end it early and a
        // self-closed one leaves the depth alone.
        const auto inner = openingTag(p);
        if (!inner) return std::nullopt;
        if (!inner->selfClosed) ++depth;
        p = inner->end;
      }
    }
    return std::nullopt;
  }

  // Every branch moves p forward, which is what ends the loop on malformed text too.
  Document read() const {
    Document doc;
    std::size_t p = 0;
    while ((p = text_.find('<', p)) != std::string_view::npos) {
      // Comments are tested before the general '!' case because they may contain '>', where that
      // case would stop.
      if (text_.substr(p, 4) == "<!--") {
        const std::size_t end = text_.find("-->", p + 4);
        p = end == std::string_view::npos ? text_.size() : end + 3;
        continue;
      }
      const char next = p + 1 < text_.size() ? text_[p + 1] : '\0';
      if (next == '/' || next == '!' || next == '?') {
        const std::size_t end = text_.find('>', p);
        p = end == std::string_view::npos ? text_.size() : end + 1;
        continue;
      }
      if (!isNameStart(next)) {
        ++p;  // a '<' in stray text
        continue;
      }
      auto tag = openingTag(p);
      if (!tag) {
        std::string name;
        for (std::size_t q = p + 1; q < text_.size() && !endsName(text_[q]); ++q) name += text_[q];
        doc.problems.push_back("unfinished tag <" + name);
        // Steps over just this '<', so later tags still get their turn.
        ++p;
        continue;
      }
      // The name is copied, not moved, because the lines below still use tag->name.
      Element element{tag->name, std::move(tag->attributes), {}};
      if (tag->selfClosed || tag->name == "br") {
        doc.elements.push_back(std::move(element));
        p = tag->end;
        continue;
      }
      const auto close = matchingClose(tag->name, tag->end);
      if (!close) {
        doc.problems.push_back("unclosed element <" + tag->name + ">");
        // Resuming inside the unclosed element lets its children come out as top-level elements:
        // "<t><i/>" yields "i" and a problem for "t".
        p = tag->end;
        continue;
      }
      element.content = text_.substr(tag->end, close->first - tag->end);
      doc.elements.push_back(std::move(element));
      p = close->second;
    }
    return doc;
  }

 private:
  // Not owned: the text must outlive the Reader. The returned Document holds copies and does not
  // depend on it.
  std::string_view text_;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The view points into this element's own map, so it is good only while the element lives and the
// attribute stays unchanged.
std::optional<std::string_view> Element::attribute(std::string_view name) const {
  const auto it = attributes.find(name);
  if (it == attributes.end()) return std::nullopt;
  return std::string_view(it->second);
}

Document read(std::string_view text) { return Reader(text).read(); }

engine::Color3B colorValue(std::string_view text) {
  if (text.size() != 4 && text.size() != 7) return engine::Color3B::BLACK;
  const bool shortForm = text.size() == 4;
  std::uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    // The short form reads positions 1, 2 and 3, the long form the pairs at 1, 3 and 5. A short
    // digit serves as both halves: "a" gives 10 * 16 + 10 = 170.
    const int hi = hexDigit(text[1 + i * (shortForm ? 1 : 2)]);
    const int lo = shortForm ? hi : hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return engine::Color3B::BLACK;
    channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return {channels[0], channels[1], channels[2]};
}

}  // namespace markup
