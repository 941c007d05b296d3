#pragma once
// libcurl, loaded by the first request that needs it or, after the first
// frame, on a thread of its own, instead of with the program: with its TLS,
// name and compression libraries it is a good part of what the start would
// otherwise wait for.
#include <curl/curl.h>

#include <string>

namespace engine::net {

struct CurlLibrary {
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
};

// Loads (and globally initialises) the library on another thread once the
// first frame is up; later calls do nothing.
void startLoadingCurl();
// The library, loaded now if nothing has loaded it yet (or once the load
// under way ends); null when it cannot be loaded (`error` says why).
const CurlLibrary* curlLibrary(std::string& error);

}  // namespace engine::net
