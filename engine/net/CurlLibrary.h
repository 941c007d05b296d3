#pragma once
// libcurl, loaded on a thread of its own when the first HTTP client is made
// instead of with the program: with its TLS, name and compression libraries
// it is a good part of what the start would otherwise wait for.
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

// Starts loading (and globally initialising) the library on another thread;
// later calls do nothing.
void startLoadingCurl();
// The library, waiting for the load if it is still running (starting it if
// it was never started); null when it cannot be loaded (`error` says why).
const CurlLibrary* curlLibrary(std::string& error);

}  // namespace engine::net
