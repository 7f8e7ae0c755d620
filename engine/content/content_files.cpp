/*
 * Finds and reads the JSON files of a content directory, singly or several at once, and names them
 * for messages. Read and parse faults come back as text beside the result, so a caller can gather
 * those of many files. After a batch, JsonRelease can free the parsed data on another thread, and
 * releaseParseMemory() is of use only once that has finished.
 */
#include "engine/content/content_files.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <numeric>
#include <sstream>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

std::string displayName(const std::filesystem::path& contentDir,
                        const std::filesystem::path& file) {
    std::filesystem::path dir = contentDir.lexically_normal();
    // A trailing slash, as in "content/", leaves an empty last part; the parent path is then
    // "content", whose name starts the result.
    if (dir.filename().empty()) dir = dir.parent_path();
    std::filesystem::path rel = file.lexically_normal().lexically_relative(dir);
    // A file outside the content directory keeps its path as given.
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    return (dir.filename() / rel).generic_string();
}

std::vector<std::string> contentNames(const std::filesystem::path& contentDir,
                                      const std::string& kind) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder yields no entries and does not throw.
    for (const auto& e : std::filesystem::directory_iterator(contentDir / kind, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool readContentJson(const std::filesystem::path& file, Json& out, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "missing file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonParse parsed = parseJson(text.str());
    if (!parsed.value) {
        problem = "invalid JSON: " + parsed.error;
        return false;
    }
    out = std::move(*parsed.value);
    return true;
}

std::vector<ContentJson> readContentJsonFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<ContentJson> out(files.size());
    auto readOne = [&](std::size_t i) {
        // An exception that leaves a thread's function ends the program, so it is turned into this
        // file's problem here, with ok still false.
        try {
            out[i].ok = readContentJson(files[i], out[i].json, out[i].problem);
        } catch (const std::exception& e) {
            out[i].problem = std::string("cannot be read: ") + e.what();
        }
    };
#ifdef __EMSCRIPTEN__
    for (std::size_t i = 0; i < files.size(); ++i) readOne(i);  // a page has one thread
#else
    // The largest first, so the last to finish is a small one.
    std::vector<std::uintmax_t> sizes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        sizes[i] = std::filesystem::file_size(files[i], ec);
    }
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread, and each file has its own slot in out, which
        // never grows, so no lock is needed.
        for (std::size_t k; (k = next.fetch_add(1)) < order.size();) readOne(order[k]);
    };
    constexpr std::size_t kThreads = 4;
    // This thread works too, so 10 files on 8 cores get min(3, 7, 9) = 3 helpers. One file, or an
    // unknown core count (0), gets none.
    const std::size_t helpers =
        std::min<std::size_t>({kThreads - 1, std::max(1u, std::thread::hardware_concurrency()) - 1,
                               files.empty() ? 0 : files.size() - 1});
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: this thread reads what is left.
    }
    work();
    // Joining comes before the return because the workers use this function's locals by reference.
    for (std::thread& t : threads) t.join();
#endif
    return out;
}

JsonRelease::JsonRelease(std::vector<ContentJson> json) : json_(std::move(json)) {
#ifndef __EMSCRIPTEN__
    try {
        // Started in the body, when json_ is already in place. If no thread can start, json_ is
        // freed with the object.
        thread_ = std::thread([this] { json_.clear(); });
    } catch (const std::system_error&) {
        // No thread: it goes when this does.
    }
#endif
}

JsonRelease::~JsonRelease() {
    // The thread uses json_ through this, and destroying a joinable std::thread would end the
    // program.
    if (thread_.joinable()) thread_.join();
}

void releaseParseMemory() {
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    ::malloc_trim(0);
#endif
}

}  // namespace eng
