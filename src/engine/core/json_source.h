// JSON with source positions, for content files (scenes, templates).
//
// nlohmann-json keeps no positions, so content files go through this strict RFC 8259 parser,
// which builds the same nlohmann::json value and remembers where each member and element
// started, so that every problem can be reported as `FILE:LINE:COL: JSONPATH: message`.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine::content {

// 1-based; the column counts UTF-8 code points (a tab counts 1). Line 0 means "no position".
struct SourcePos {
    int line = 0;
    int column = 0;

    bool operator==(const SourcePos&) const = default;
};

struct ContentError {
    std::string file;
    SourcePos pos;
    std::string json_path;
    std::string message;
    bool warning = false;

    // `FILE:LINE:COL: JSONPATH: message`; the position is left out when pos.line is 0 and the
    // path when it is empty.
    std::string format() const;
};

// JSON paths: "$" is the root, "$.objects[3].mass" a member of an element of a member.
std::string json_path_key(std::string_view parent, std::string_view key);
std::string json_path_index(std::string_view parent, std::size_t index);

class JsonDocument {
  public:
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }

    // Where the value at `json_path` starts (for a member: its key). A path that was not
    // recorded falls back to its nearest recorded ancestor, then to 1:1.
    SourcePos position(std::string_view json_path) const;

    // An error about the value at `json_path`, with file and position filled in.
    ContentError error(std::string json_path, std::string message) const;

  private:
    friend class JsonParser;

    std::string file_;
    nlohmann::json root_;
    std::unordered_map<std::string, SourcePos> positions_;
};

// Parses `text`; `file` names it in errors. On failure returns nullopt and, if `error` is not
// null, fills it with the position and a message.
std::optional<JsonDocument> parse_json(std::string_view text, std::string file, ContentError* error);

// Reads and parses a file of at most 64 MiB. `display_name` names it in errors (the path when
// empty); an unreadable or missing file is an error with no position.
std::optional<JsonDocument> load_json_file(const std::filesystem::path& path, std::string display_name,
                                           ContentError* error);

}  // namespace engine::content
