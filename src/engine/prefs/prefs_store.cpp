#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kSectionNames[] = {"int", "float", "string"};  // in the order of PrefsStore::Value

std::string quote_json(std::string_view text) {
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

struct Shape {
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
    std::optional<content::ContentError> error;
};

// Reads the expected {"int": {...}, "float": {...}, "string": {...}} into `values`, or says
// where the document departs from it.
Shape read_shape(const content::JsonDocument& doc) {
    Shape shape;
    const auto fail = [&](std::string path, std::string message) {
        shape.error = doc.error(std::move(path), std::move(message));
        return shape;
    };
    const json& root = doc.root();
    if (!root.is_object())
        return fail("$", "expected an object with the sections \"int\", \"float\" and \"string\", found " +
                             describe(root));
    for (const auto& [section, entries] : root.items()) {
        const std::string section_path = content::json_path_key("$", section);
        std::size_t kind = 0;
        while (kind < 3 && section != kSectionNames[kind]) ++kind;
        if (kind == 3)
            return fail(section_path, "unknown section " + quote_json(section) +
                                          " (expected \"int\", \"float\" or \"string\")");
        if (!entries.is_object())
            return fail(section_path,
                        "section " + quote_json(section) + " must be an object, found " + describe(entries));
        for (const auto& [key, value] : entries.items()) {
            const std::string path = content::json_path_key(section_path, key);
            if (auto it = shape.values.find(key); it != shape.values.end())
                return fail(path, "key " + quote_json(key) + " appears in both the \"" +
                                      kSectionNames[it->second.index()] + "\" and the \"" + section +
                                      "\" sections");
            if (kind == 0) {
                const bool in_range = value.is_number_unsigned()
                                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                          : value.is_number_integer() &&
                                                value.get<std::int64_t>() >= INT_MIN &&
                                                value.get<std::int64_t>() <= INT_MAX;
                if (!value.is_number_integer())
                    return fail(path, "expected an integer, found " + describe(value));
                if (!in_range)
                    return fail(path, "integer " + describe(value) + " is out of the 32-bit range");
                shape.values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
            } else if (kind == 1) {
                if (!value.is_number()) return fail(path, "expected a number, found " + describe(value));
                const double d = value.get<double>();
                if (!(std::fabs(d) <= FLT_MAX))
                    return fail(path, "number " + describe(value) + " is out of float range");
                shape.values.emplace(key, static_cast<float>(d));
            } else {
                if (!value.is_string()) return fail(path, "expected a string, found " + describe(value));
                shape.values.emplace(key, value.get<std::string>());
            }
        }
    }
    return shape;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void PrefsStore::load() {
    const fs::path path = *file_;
    const std::string name = path.string();
    const auto leave_alone = [&](const std::string& why) {
        log::error("cannot read preferences file ", name, " (", why,
                   "); leaving it untouched and keeping preferences in memory only for this run");
        file_.reset();
    };

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return;  // first run
    if (ec) return leave_alone(ec.message());
    if (status.type() != fs::file_type::regular) return leave_alone("not a regular file");

    content::ContentError error;
    std::optional<content::JsonDocument> doc = content::load_json_file(path, name, &error);
    // Only syntax errors carry a position; the rest are failures to read, which say nothing
    // about the file's content.
    if (!doc && error.pos.line == 0) return leave_alone(error.message);
    std::string reason;
    if (doc) {
        Shape shape = read_shape(*doc);
        if (!shape.error) {
            values_ = std::move(shape.values);
            return;
        }
        reason = shape.error->format();
    } else {
        reason = error.format();
    }

    // Corrupt: keep the player's file under a free name and start empty.
    fs::path target;
    std::string why = "no free name for it";
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = path;
        candidate += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
        fs::rename(path, candidate, ec);
        if (ec)
            why = ec.message();
        else
            target = std::move(candidate);
        break;
    }
    if (target.empty()) {
        log::error("preferences file ", name, " is corrupt (", reason, ") and could not be moved aside (",
                   why, "); leaving it untouched and keeping preferences in memory only for this run");
        file_.reset();
        return;
    }
    log::error("preferences file ", name, " is corrupt (", reason, "); moved it to ", target.string(),
               " and starting with empty preferences");
}

int PrefsStore::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float PrefsStore::get_float(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string PrefsStore::get_string(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

bool PrefsStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::set(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // The menus store their choices every frame; an unchanged value must not rewrite the file.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void PrefsStore::set_int(std::string_view key, int value) { set(key, value); }

void PrefsStore::set_float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::warning("preferences: not storing ", value, " under ", quote_json(key),
                     ": JSON has no such number");
        return;
    }
    set(key, value);
}

void PrefsStore::set_string(std::string_view key, std::string value) { set(key, std::move(value)); }

bool PrefsStore::save() {
    if (!file_) {
        dirty_ = false;
        return true;
    }
    const fs::path& path = *file_;
    const auto fail = [&](const std::string& why) {
        log::error("could not save preferences to ", path.string(), ": ", why);
        return false;
    };

    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (const auto& [key, value] : values_) {
        json& section = doc[kSectionNames[value.index()]];
        if (const int* i = std::get_if<int>(&value))
            section[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            section[key] = static_cast<double>(*f);  // printed so that it reads back bit-identical
        else
            section[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a key or string would make dump throw; it is replaced instead.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::error_code ec;
    const fs::path dir = path.parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return fail("cannot create directory " + dir.string() + ": " + ec.message());
    }

    // Write a temporary file beside it and rename it over the old one, so a crash leaves
    // either the old file or the new one.
    fs::path tmp = path;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
    const auto abandon = [&](const std::string& step) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(step + " " + tmp.string() + ": " + std::strerror(err));
    };
    if (!write_all(fd, text)) return abandon("cannot write");
    if (::fsync(fd) != 0) return abandon("cannot sync");
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp.string() + ": " + std::strerror(err));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp.string() + " to " + path.string() + ": " + std::strerror(err));
    }

    // Make the rename itself durable. The new file is already in place, so a failure here is
    // only worth a warning.
    const fs::path dir_to_sync = dir.empty() ? fs::path(".") : dir;
    const int dir_fd = ::open(dir_to_sync.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0 || ::fsync(dir_fd) != 0)
        log::warning("could not sync directory ", dir_to_sync.string(),
                     " after saving preferences: ", std::strerror(errno));
    if (dir_fd >= 0) ::close(dir_fd);

    dirty_ = false;
    return true;
}

bool PrefsStore::flush_if_dirty() { return dirty_ ? save() : true; }

std::filesystem::path PrefsStore::default_path() {
    // Relative values of XDG_DATA_HOME are invalid and to be ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home && fs::path(data_home).is_absolute())
        return fs::path(data_home) / "heli" / "prefs.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "heli" / "prefs.json";
    return fs::path(".") / "heli-prefs.json";
}

}  // namespace engine
