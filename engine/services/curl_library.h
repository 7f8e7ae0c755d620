#pragma once
// libcurl, opened the first time a request needs it instead of by the dynamic loader at start:
// a game that has not gone online yet maps neither it nor the dozens of libraries it pulls in.
#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    void (*easy_reset)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    char* (*easy_escape)(CURL*, const char*, int);
    void (*free)(void*);
};

// Opens and initialises libcurl once (safe from any thread); null when it cannot, with the
// reason in `whyNot`.
const CurlLibrary* curlLibrary(std::string* whyNot = nullptr);

}  // namespace eng
