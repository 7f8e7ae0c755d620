#pragma once
// One line per request: time (UTC), client address, method, escaped path, status. To stderr,
// or to a file that is rotated once it passes a size, so a busy server cannot fill the disk.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace account_server {

class RequestLog {
  public:
    // An empty `file` writes to stderr. A file that reaches `maxBytes` becomes FILE.1 (the
    // previous FILE.1 goes) and a new FILE is begun.
    explicit RequestLog(std::filesystem::path file = {}, std::size_t maxBytes = 4 << 20);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // `method` and `path` must be escaped already.
    void write(std::string_view address, std::string_view method, std::string_view path,
               int status);

  private:
    void open();

    std::filesystem::path file_;
    std::size_t maxBytes_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    std::size_t written_ = 0;
};

}  // namespace account_server
