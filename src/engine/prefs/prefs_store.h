// The preference store: the game's progress and settings as integers, floats and strings
// under case-sensitive keys, kept in one JSON file:
//   {"int": {"lives": 3}, "float": {"volume": 0.8}, "string": {"pilot": "Ana"}}
//
// A key holds one type at a time; reading it as another type gives that type's default.
// Saving is atomic (temporary file, fsync, rename), and a file that cannot be understood is
// moved aside rather than overwritten, so the player's progress is never silently lost.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
  public:
    PrefsStore();                                     // memory only
    explicit PrefsStore(std::filesystem::path file);  // loads it now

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
    // file and returns false, keeping the data and the dirty flag.
    bool save();
    bool flush_if_dirty();

    // The backing file; none for a memory-only store, or when the file found at start-up
    // could not be read or moved aside (it is then left alone for the rest of the run).
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // $XDG_DATA_HOME/heli/prefs.json, else $HOME/.local/share/heli/prefs.json, else ./heli-prefs.json.
    static std::filesystem::path default_path();

  private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::filesystem::path> file_;
    bool dirty_ = false;
};

}  // namespace engine
