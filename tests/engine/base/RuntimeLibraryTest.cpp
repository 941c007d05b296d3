/*
 * Checks opening a shared library at run time and taking typed function pointers from it by name.
 * Failures are kept as text in error() and leave the pointer null, so a caller can bind several
 * names and look at the outcome once.
 */
#include "engine/base/RuntimeLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RuntimeLibrary, TakesFunctionsByNameAndNamesTheFirstMissingOne) {
  engine::RuntimeLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.isOpen()) << libc.error();
  decltype(&std::strlen) length = nullptr;
  libc.bind("strlen", length);
  ASSERT_TRUE(length);
  EXPECT_EQ(length("pinyin"), 6u);
  EXPECT_TRUE(libc.error().empty());

  void (*missing)() = nullptr;
  void (*alsoMissing)() = nullptr;
  libc.bind("no_such_function_here", missing);
  libc.bind("nor_this_one", alsoMissing);
  EXPECT_FALSE(missing);
  // The second failed bind leaves the first message in place.
  EXPECT_EQ(libc.error(), "libc.so.6 has no no_such_function_here");
}

TEST(RuntimeLibrary, AMissingLibrarySaysWhyAndGivesNoFunctions) {
  engine::RuntimeLibrary absent("libno-such-library.so.9");
  EXPECT_FALSE(absent.isOpen());
  EXPECT_NE(absent.error().find("libno-such-library.so.9"), std::string::npos) << absent.error();
  // Starts non-null, so the check below shows that bind() clears the pointer on failure and
  // doesn't just leave it alone.
  void (*function)() = reinterpret_cast<void (*)()>(1);
  absent.bind("anything", function);
  EXPECT_FALSE(function);
}

}  // namespace
