#include "engine/services/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace eng {
namespace {

// Recursive so that a sink which itself logs does not deadlock; the HTTP worker may log while
// the main thread does, so every line goes through this lock and lines never interleave.
std::recursive_mutex& logMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void writeToStderr(const LogLine& line) {
    const char* prefix = line.level == LogLevel::Error ? "[error] " : "[info] ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.text.size()), line.text.data());
}

Log::Sink& currentSink() {
    static Log::Sink sink = writeToStderr;
    return sink;
}

void emit(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::lock_guard lock(logMutex());
    if (currentSink()) currentSink()(line);
}

}  // namespace

void Log::info(std::string_view text) {
    emit(LogLevel::Info, text);
}

void Log::error(std::string_view text) {
    emit(LogLevel::Error, text);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    if (!sink) sink = writeToStderr;
    return std::exchange(currentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(), [text](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

}  // namespace eng
