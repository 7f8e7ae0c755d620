/*
 * Appends one line per request to a file or to stderr, and rotates the file by size. write() holds
 * the mutex from choosing the stream to reopening after a rotation, so lines, the byte count and
 * the stream stay in step.
 */
#include "server/request_log.h"

#include <ctime>

namespace account_server {

RequestLog::RequestLog(std::filesystem::path file, std::size_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {
    if (!file_.empty()) open();
}

RequestLog::~RequestLog() {
    if (out_) std::fclose(out_);
}

// Takes no lock itself: write() calls it with mutex_ already held.
void RequestLog::open() {
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) {
        std::fprintf(stderr, "cannot write the request log %s; logging to stderr\n", file_.c_str());
        return;
    }
    std::error_code ec;
    // Appending continues an existing file, so its present size counts towards the limit.
    written_ = static_cast<std::size_t>(std::filesystem::file_size(file_, ec));
}

void RequestLog::write(std::string_view address, std::string_view method, std::string_view path,
                       int status) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex_);
    std::FILE* out = out_ ? out_ : stderr;
    // The views need not end in a null byte, so each is printed with its length.
    const int length =
        std::fprintf(out, "%s %.*s %.*s %.*s %d\n", stamp, static_cast<int>(address.size()),
                     address.data(), static_cast<int>(method.size()), method.data(),
                     static_cast<int>(path.size()), path.data(), status);
    if (!out_) return;
    std::fflush(out_);
    if (length > 0) written_ += static_cast<std::size_t>(length);
    if (written_ < maxBytes_) return;
    std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(file_, file_.string() + ".1", ec);
    open();
}

}  // namespace account_server
