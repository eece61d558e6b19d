// The debug log: diagnostic lines from the engine and the game, never shown to the player.
//
// Lines go to standard error ("warning: ...") unless a LogCapture is alive, in which case they
// go to the innermost capture only, so tests can assert on expected warnings without noise.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void write(LogLevel level, std::string text);

// Minimum level that reaches standard error when no capture is alive (default: info).
void set_stderr_level(LogLevel level);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void info(const Args&... args) {
    write(LogLevel::info, concat(args...));
}
template <class... Args>
void warning(const Args&... args) {
    write(LogLevel::warning, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    write(LogLevel::error, concat(args...));
}

}  // namespace log

// Scoped capture of the log for tests: every line written while it lives is kept here.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines at the given level or above containing `needle`.
    std::size_t count(std::string_view needle, LogLevel at_least = LogLevel::info) const;
    bool contains(std::string_view needle, LogLevel at_least = LogLevel::info) const {
        return count(needle, at_least) > 0;
    }
    std::size_t warnings() const;  // warnings and errors
    std::size_t errors() const;
    std::string text() const;  // every line, one per line, for failure messages
    void clear() { lines_.clear(); }

  private:
    friend void log::write(LogLevel, std::string);
    std::vector<LogLine> lines_;
    LogCapture* outer_;
};

}  // namespace engine
