/*
 * Sends a log line to the innermost live LogCapture or, with none alive, to standard error if its
 * level passes the threshold. Captures form a stack linked through outer_ with g_capture as its
 * top, so they must be destroyed in the reverse order of their creation.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_stderr_level = LogLevel::info;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "";
        case LogLevel::warning:
            return "warning: ";
        case LogLevel::error:
            return "error: ";
    }
    return "";
}
}  // namespace

void log::write(LogLevel level, std::string text) {
    // Tested before the threshold, so a capture also keeps lines that standard error would drop.
    if (g_capture) {
        g_capture->lines_.push_back({level, std::move(text)});
        return;
    }
    if (level < g_stderr_level) return;
    std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

void log::set_stderr_level(LogLevel level) { g_stderr_level = level; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

std::size_t LogCapture::count(std::string_view needle, LogLevel at_least) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.level >= at_least && line.text.find(needle) != std::string::npos) ++n;
    return n;
}

// An empty needle is found in every string, so only the level decides.
std::size_t LogCapture::warnings() const { return count("", LogLevel::warning); }
std::size_t LogCapture::errors() const { return count("", LogLevel::error); }

std::string LogCapture::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += prefix(line.level);
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace engine
