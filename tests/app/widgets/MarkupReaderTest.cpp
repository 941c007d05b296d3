// The rich-text markup reader: elements, attributes, raw content, void
// tags, and what it skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utils/MarkupReader.h"
#include "tests/support/CaseNames.h"

namespace {

// "tag{name=value,...}[content]", one per element.
std::vector<std::string> describe(const markup::Document& doc) {
  // Attributes come out in name order and not in the order written, which is why the expected text
  // for c, s, id in the markup is c, id, s.
  std::vector<std::string> out;
  for (const auto& e : doc.elements) {
    std::string s = e.tag + "{";
    bool first = true;
    for (const auto& [name, value] : e.attributes) {
      s += (first ? "" : ",") + name + "=" + value;
      first = false;
    }
    out.push_back(s + "}[" + e.content + "]");
  }
  return out;
}

// One markup text with the elements expected, in the form describe gives, and the problems
// expected. An empty problem list is a check too: the reader must then report nothing.
struct ReadCase {
  const char* name;
  const char* markup;
  std::vector<std::string> elements;
  std::vector<std::string> problems;
};

class MarkupRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MarkupRead, GivesTheTopLevelElements) {
  const ReadCase& c = GetParam();
  const markup::Document doc = markup::read(c.markup);
  EXPECT_EQ(describe(doc), c.elements);
  EXPECT_EQ(doc.problems, c.problems);
}

// Elements of the same tag are matched by depth, so in <t>a<t>b</t>c</t> the first closing tag
// ends the inner one. If the outer one is left open, as in <t>a<t>b</t>, it is reported and
// reading resumes just after its opening tag, which still finds the inner element. An open quote
// hides the closing bracket, so that tag counts as unfinished.
const ReadCase kReadCases[] = {
    {"plain run", "<t>Hello</t>", {"t{}[Hello]"}, {}},
    {"elements in order", "<t>a</t><i s=x.png/><t>b</t>", {"t{}[a]", "i{s=x.png}[]", "t{}[b]"}, {}},
    {"double, single and bare values", R"(<t c="#f80" s='30' id=go>x</t>)", {"t{c=#f80,id=go,s=30}[x]"}, {}},
    {"quoted value with markup characters", R"(<t id="a>b/c" f='x"y'>z</t>)", {"t{f=x\"y,id=a>b/c}[z]"}, {}},
    {"spaces around the equals sign", "<t  s = 12 \n c=\"#fff\" >q</t >", {"t{c=#fff,s=12}[q]"}, {}},
    {"bare attribute name", "<t id>x</t>", {"t{id=}[x]"}, {}},
    {"first of a repeated attribute wins", "<t s=1 s=2>x</t>", {"t{s=1}[x]"}, {}},
    {"raw content keeps inner markup", "<t>a <b>bold</b> &amp; c</t>", {"t{}[a <b>bold</b> &amp; c]"}, {}},
    {"nested same tag counted", "<t>a<t>b</t>c</t><t>d</t>", {"t{}[a<t>b</t>c]", "t{}[d]"}, {}},
    {"nested self-closed same tag not counted", "<t>a<t/>b</t>", {"t{}[a<t/>b]"}, {}},
    {"names are kept as written", "<T>x</T><t>y</t>", {"T{}[x]", "t{}[y]"}, {}},
    {"br void in every spelling", "<br><br/><br />", {"br{}[]", "br{}[]", "br{}[]"}, {}},
    {"br between runs", "<t>a</t><br/><t>b</t>", {"t{}[a]", "br{}[]", "t{}[b]"}, {}},
    {"unquoted value ends before the self-closing slash", "<i s=a/b.png/><i s=c.png />",
     {"i{s=a/b.png}[]", "i{s=c.png}[]"}, {}},
    {"self-closed picture", "<i s='#star.png' w=40 />", {"i{s=#star.png,w=40}[]"}, {}},
    {"unknown tags are read", "<x a=1>y</x>", {"x{a=1}[y]"}, {}},
    {"stray text ignored", "before<t>in</t>between<t>two</t>after", {"t{}[in]", "t{}[two]"}, {}},
    {"stray closing tags ignored", "</t></i><t>a</t></t>", {"t{}[a]"}, {}},
    {"comments and declarations ignored", "<!-- <t>no</t> --><!doctype x><?x?><t>a</t>", {"t{}[a]"}, {}},
    {"lone angle brackets ignored", "1 < 2 <3 < <t>a</t> >", {"t{}[a]"}, {}},
    {"unclosed element skipped, reading goes on", "<t>a<t>b</t>", {"t{}[b]"}, {"unclosed element <t>"}},
    {"unclosed at the end", "<t>a</t><i s=x>", {"t{}[a]"}, {"unclosed element <i>"}},
    {"case of the closing tag matters", "<t>a</T>", {}, {"unclosed element <t>"}},
    {"unfinished tag", "<t>a</t><t s=\"12>b", {"t{}[a]"}, {"unfinished tag <t"}},
    {"empty markup", "", {}, {}},
};

// GoogleTest does not take parameter names with spaces, such as "plain run", so the names are
// supplied through a name generator.
INSTANTIATE_TEST_SUITE_P(Cases, MarkupRead, ::testing::ValuesIn(kReadCases), testsupport::ByName{});

struct ColorCase {
  const char* text;
  engine::Color3B want;
};

// In the short form each digit is doubled: #f80 is read as ff, 88, 00, which gives 255, 136, 0.
// Only three or six digits after the first character count. The cases with a minus sign or a space
// have a valid length but must still give black, although common number parsers would accept such
// characters.
TEST(MarkupColor, ShortAndLongFormsAndBlackForTheRest) {
  const ColorCase cases[] = {
      {"#f80", {255, 136, 0}},     {"#ff8800", {255, 136, 0}}, {"#FfF", {255, 255, 255}},
      {"#000", {0, 0, 0}},         {"#1a2B3c", {26, 43, 60}},  {"x123", {17, 34, 51}},  // first not examined
      {"#f8000", {0, 0, 0}},       {"#f8", {0, 0, 0}},         {"", {0, 0, 0}},
      {"#ff88000", {0, 0, 0}},     {"#fg0", {0, 0, 0}},        {"#ff88zz", {0, 0, 0}},
      {"#-1-1-1", {0, 0, 0}},      {"# f8", {0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(markup::colorValue(c.text), c.want) << '"' << c.text << '"';
}

// An attribute that is present but empty differs from one that is absent: s gives an empty text, c
// gives no value. Names are matched with their case, so ID does not find id.
TEST(MarkupElement, AttributeLookup) {
  const auto doc = markup::read("<t id=a s=''>x</t>");
  // Asserted, since the next line indexes the list.
  ASSERT_EQ(doc.elements.size(), 1u);
  const auto& e = doc.elements[0];
  EXPECT_EQ(e.attribute("id"), "a");
  EXPECT_EQ(e.attribute("s"), "");
  EXPECT_FALSE(e.attribute("c"));
  EXPECT_FALSE(e.attribute("ID"));
}

}  // namespace
