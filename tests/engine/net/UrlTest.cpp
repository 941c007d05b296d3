// Page addresses: origins, and links read against the page they are on.
#include <gtest/gtest.h>

#include "engine/net/Url.h"

using namespace engine::net;

TEST(Url, OriginsAndSchemes) {
  EXPECT_EQ(urlOrigin("HTTPS://Pages.Example:8443/a/b.html?x#y"), "https://pages.example:8443");
  EXPECT_EQ(urlOrigin("https://pages.example"), "https://pages.example");
  EXPECT_EQ(urlOrigin("https://user@evil.example/x"), "");  // no credentials in a host
  EXPECT_EQ(urlOrigin("popolo:close"), "");
  EXPECT_EQ(urlScheme("Popolo:close"), "popolo");
  EXPECT_EQ(urlScheme("/a:b"), "");
}

TEST(Url, LinksResolveAgainstThePage) {
  const std::string base = "https://p.example/docs/agreement.html?app=tilo#top";
  struct Case {
    const char* reference;
    const char* expected;
  } cases[] = {
      {"privacy.html", "https://p.example/docs/privacy.html"},
      {"/privacy.html?a=1", "https://p.example/privacy.html?a=1"},
      {"//other.example/x", "https://other.example/x"},
      {"https://other.example/y", "https://other.example/y"},
      {"popolo:close", "popolo:close"},
      {"#part", "https://p.example/docs/agreement.html?app=tilo"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveUrl(base, c.reference), c.expected) << c.reference;
  EXPECT_EQ(resolveUrl("https://p.example", "x.css"), "https://p.example/x.css");
}
