/*
 * Four threads ask for the curl library while the main thread starts loading it, and all must get
 * the same non-null table with its function pointers filled.
 */
#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CurlLibrary, LoadsOnceWithEveryFunctionWhoeverAsksFirst) {
  std::vector<const engine::net::CurlLibrary*> seen(4, nullptr);
  std::vector<std::thread> askers;
  for (auto& slot : seen)
    askers.emplace_back([&slot] {
      // Each thread writes its own slot, and the slots are read only after the joins, so no lock
      // is needed.
      std::string error;
      slot = engine::net::curlLibrary(error);
    });
  engine::net::startLoadingCurl();
  for (auto& t : askers) t.join();
  ASSERT_TRUE(seen[0]);
  for (const auto* library : seen) EXPECT_EQ(library, seen[0]);
  const auto& f = *seen[0];
  EXPECT_TRUE(f.easy_init && f.easy_setopt && f.easy_getinfo && f.easy_cleanup && f.easy_strerror &&
              f.slist_append && f.slist_free_all && f.multi_init && f.multi_cleanup && f.multi_add_handle &&
              f.multi_remove_handle && f.multi_perform && f.multi_info_read);
}

}  // namespace
