// The preference store: the game's progress and settings as integers, floats and strings
// under case-sensitive keys, kept in one JSON file:
//   {"int": {"lives": 3}, "float": {"volume": 0.8}, "string": {"pilot": "Ana"}}
//
// A key holds one type at a time; reading it as another type gives that type's default.
// Saving is atomic: a temporary file of a fresh name beside the file (FILE.tmp.XXXXXX, created
// exclusively, never through a symbolic link), fsync, rename. A file that cannot be understood is
// moved aside rather than overwritten, so the player's progress is never silently lost.
//
// One copy of the game writes the file at a time: the store holds an advisory lock on FILE.lock
// for its lifetime. A store that finds the lock taken loads the file but keeps its changes in
// memory only, and says so once. The lock holder removes temporary files left by writers that
// died mid-save.
//
// A preference file that is a symbolic link stays one: saving replaces the file it points to, in
// that file's folder (the lock sits beside that file too). A link to a missing file creates it if
// its folder exists; folders are only ever created for the path as given.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

class PrefsStore {
  public:
    PrefsStore();                                     // memory only
    explicit PrefsStore(std::filesystem::path file);  // locks and loads it now

    int get_int(std::string_view key) const;  // 0 when absent
    void set_int(std::string_view key, int value);
    float get_float(std::string_view key) const;  // 0 when absent
    // A NaN or an infinity cannot be written to JSON; it is refused with a warning.
    void set_float(std::string_view key, float value);
    std::string get_string(std::string_view key) const;  // "" when absent
    void set_string(std::string_view key, std::string value);
    bool has_key(std::string_view key) const;

    // A set that changes a value (or its type) marks the store dirty; storing the value a key
    // already holds changes nothing.
    bool dirty() const { return dirty_; }
    // Writes the file if there is one and clears dirty; on failure logs an error naming the
    // file and returns false, keeping the data and the dirty flag. The same failure again (the
    // world flushes every frame) is not logged again until the reason changes or a save succeeds.
    bool save();
    bool flush_if_dirty();

    // The backing file; none for a memory-only store, or when the file found at start-up
    // could not be read or moved aside, or another copy of the game holds its lock (it is then
    // left alone for the rest of the run).
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // $XDG_DATA_HOME/heli/prefs.json, else $HOME/.local/share/heli/prefs.json, else ./heli-prefs.json.
    static std::filesystem::path default_path();

  private:
    using Value = std::variant<int, float, std::string>;

    enum class Lock { held, busy, failed };
    // An open descriptor of FILE.lock; movable, so the store is too, but not copyable.
    struct LockFd {
        int fd = -1;
        LockFd() = default;
        LockFd(LockFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
        LockFd& operator=(LockFd&& other) noexcept {
            if (this != &other) {
                reset();
                fd = std::exchange(other.fd, -1);
            }
            return *this;
        }
        ~LockFd() { reset(); }
        void reset();
    };

    void load(bool may_move_aside);
    Lock take_lock(std::string& why);
    void leave_to_other_copy();
    bool fail_save(std::string why);
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::filesystem::path> file_;
    LockFd lock_;             // held while this store is the file's writer
    std::string save_error_;  // the failure last reported, until a save succeeds
    bool dirty_ = false;
};

}  // namespace engine
