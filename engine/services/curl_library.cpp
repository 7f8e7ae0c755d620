/*
 * Resolves libcurl's functions at run time and hands them out as a table of pointers. The first
 * curlLibrary call runs load, which opens the library, binds the names and then initialises it.
 * Later calls reuse that stored outcome, whether it was success or failure.
 */
#include "engine/services/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace eng {

namespace {

struct Loaded {
    CurlLibrary api{};
    bool ok = false;
    std::string error;
};

template <class F>
bool bind(void* lib, const char* name, F& out, std::string& error) {
    void* sym = dlsym(lib, name);
    if (!sym) error = std::string("libcurl has no ") + name;
    out = reinterpret_cast<F>(sym);  // NOLINT: the C way to name a loaded function
    return sym != nullptr;
}

Loaded load() {
    Loaded l;
    // RTLD_NOW resolves undefined symbols here, so a broken library fails at open rather than in a
    // later call.
    void* lib = dlopen(VELMORA_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        l.error = std::string("cannot open " VELMORA_CURL_SONAME ": ") + (why ? why : "?");
        return l;
    }
    CURLcode (*globalInit)(long) = nullptr;
    CurlLibrary& a = l.api;
    // The chain stops at the first missing name, so the error tells which one it was and the
    // pointers after it stay null.
    l.ok = bind(lib, "curl_global_init", globalInit, l.error) &&
           bind(lib, "curl_easy_init", a.easy_init, l.error) &&
           bind(lib, "curl_easy_cleanup", a.easy_cleanup, l.error) &&
           bind(lib, "curl_easy_reset", a.easy_reset, l.error) &&
           bind(lib, "curl_easy_setopt", a.easy_setopt, l.error) &&
           bind(lib, "curl_easy_perform", a.easy_perform, l.error) &&
           bind(lib, "curl_easy_getinfo", a.easy_getinfo, l.error) &&
           bind(lib, "curl_easy_strerror", a.easy_strerror, l.error) &&
           bind(lib, "curl_easy_escape", a.easy_escape, l.error) &&
           bind(lib, "curl_free", a.free, l.error);
    // Once, before any handle exists: curl_global_init is not thread safe.
    if (l.ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.error = "libcurl did not initialise";
    }
    return l;  // the library stays open for the life of the process
}

}  // namespace

const CurlLibrary* curlLibrary(std::string* whyNot) {
    static std::once_flag once;
    static Loaded loaded;
    // A failed load returns normally, which also sets the flag, so it is not tried again in this
    // process.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok && whyNot) *whyNot = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace eng
