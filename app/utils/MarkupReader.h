#pragma once
// A small reader of tag markup in the HTML manner, for rich-text labels:
//
//   <t c="#f80" s=30>Hello</t><br/><i s='#star.png' w=40/>
//
// It yields the top-level elements in document order, each with its tag name
// as written (case kept), its attributes as written (the first of a repeated
// name wins; a bare name has an empty value; values in double quotes, single
// quotes or none; an unquoted one ends before "/>") and its raw content: the text between the opening tag and
// its matching closing tag, markup included, same-named elements nested
// inside counted. "br" and any tag written "<name/>" are void: no content,
// no closing tag.
//
// Text between the elements, closing tags without an opening one, comments
// and declarations are skipped. An element whose opening tag never ends or
// that has no matching closing tag is skipped too and named in `problems`;
// reading goes on after its opening tag. Entities are not decoded.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace markup {

struct Element {
  std::string tag;
  std::map<std::string, std::string, std::less<>> attributes;
  std::string content;

  // The attribute's value; none when absent.
  std::optional<std::string_view> attribute(std::string_view name) const;
};

struct Document {
  std::vector<Element> elements;
  // One line per skipped element: "unclosed element <t>", "unfinished tag <i".
  std::vector<std::string> problems;
};

Document read(std::string_view text);

// A colour value: "#" and three hexadecimal digits, each doubled ("#f80" is
// (255, 136, 0)), or "#" and six ("#ff8800"). The first character is not
// examined. Any other length, or a character that is not a hexadecimal
// digit, gives black.
engine::Color3B colorValue(std::string_view text);

}  // namespace markup
