#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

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

// The file a save replaces: the path itself, or the end of its chain of symbolic links (which may
// not exist yet). Empty, with the reason, when the chain cannot be followed.
fs::path follow_links(const fs::path& path, std::string& why) {
    fs::path file = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (fs::symlink_status(file, ec).type() != fs::file_type::symlink) return file;
        const fs::path target = fs::read_symlink(file, ec);
        if (ec) {
            why = "cannot read the link " + file.string() + ": " + ec.message();
            return {};
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    why = "too many levels of links from " + path.string();
    return {};
}

fs::path folder_of(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

constexpr std::size_t kTemporarySuffixLength = 6;

bool is_alphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A fresh suffix for each attempt; uniqueness comes from O_EXCL, the mix only makes clashes rare.
std::string temporary_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    x += (counter++ + 1) * 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string suffix(kTemporarySuffixLength, '0');
    for (char& c : suffix) {
        c = kChars[x % 62];
        x /= 62;
    }
    return suffix;
}

// FILE.tmp.XXXXXX as written by save, or FILE.tmp as earlier versions wrote it.
bool is_temporary_of(std::string_view name, std::string_view file_name) {
    if (name.size() < file_name.size() + 4 || name.substr(0, file_name.size()) != file_name) return false;
    name.remove_prefix(file_name.size());
    if (name.substr(0, 4) != ".tmp") return false;
    name.remove_prefix(4);
    if (name.empty()) return true;
    if (name.size() != kTemporarySuffixLength + 1 || name[0] != '.') return false;
    for (char c : name.substr(1))
        if (!is_alphanumeric(c)) return false;
    return true;
}

// Temporary files of writers that died mid-save. Only the lock holder saves, so while we hold the
// lock none of them can be in use. Links are removed, never followed.
void remove_stale_temporaries(const fs::path& file) {
    const std::string file_name = file.filename().string();
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder_of(file), ec), end; !ec && it != end; it.increment(ec)) {
        if (!is_temporary_of(it->path().filename().string(), file_name)) continue;
        std::error_code type_ec;
        const fs::file_type type = it->symlink_status(type_ec).type();
        if (type == fs::file_type::regular || type == fs::file_type::symlink) stale.push_back(it->path());
    }
    for (const fs::path& path : stale) ::unlink(path.c_str());
}

}  // namespace

void PrefsStore::LockFd::reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
    // A lock that cannot be taken yet (no folder on a first run, say) is tried again on saving.
    std::string why;
    const Lock lock = take_lock(why);
    load(lock != Lock::busy);
    if (lock == Lock::busy && file_) leave_to_other_copy();
    if (!file_) lock_.reset();
}

// The lock is on a file of its own: every save replaces the preference file by rename, so a lock
// on the preference file's inode would go with the copy being replaced. The lock file is never
// written or removed; removing it would let two copies each lock a different one.
PrefsStore::Lock PrefsStore::take_lock(std::string& why) {
    const fs::path file = follow_links(*file_, why);
    if (file.empty()) return Lock::failed;
    fs::path lock_path = file;
    lock_path += ".lock";
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open the lock file " + lock_path.string() + ": " + std::strerror(errno);
        return Lock::failed;
    }
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Lock::busy;
        why = "cannot lock " + lock_path.string() + ": " + std::strerror(err);
        return Lock::failed;
    }
    lock_.reset();
    lock_.fd = fd;
    remove_stale_temporaries(file);
    return Lock::held;
}

void PrefsStore::leave_to_other_copy() {
    log::warning("preferences file ", file_->string(),
                 " is in use by another copy of the game; keeping preferences in memory only for this run");
    file_.reset();
    lock_.reset();
}

void PrefsStore::load(bool may_move_aside) {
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
    if (!may_move_aside) {
        log::error("preferences file ", name, " is corrupt (", reason,
                   ") and in use by another copy of the game; leaving it untouched and keeping "
                   "preferences in memory only for this run");
        file_.reset();
        return;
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

bool PrefsStore::fail_save(std::string why) {
    // The world flushes every frame; one line per failure is enough until something changes.
    if (why != save_error_) log::error("could not save preferences to ", file_->string(), ": ", why);
    save_error_ = std::move(why);
    return false;
}

bool PrefsStore::save() {
    if (!file_) {
        dirty_ = false;
        return true;
    }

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
    const fs::path dir = file_->parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return fail_save("cannot create directory " + dir.string() + ": " + ec.message());
    }

    // Resolved on each save, so that a link always leads to its current target. Folders are not
    // created for a link's target: a link into a missing folder is left for the player to mend.
    std::string why;
    const fs::path path = follow_links(*file_, why);
    if (path.empty()) return fail_save(why);
    const fs::path folder = folder_of(path);
    if (path != *file_ && !fs::is_directory(folder, ec))
        return fail_save("it is a link to " + path.string() + ", in a folder that does not exist");

    if (lock_.fd < 0) {
        const Lock lock = take_lock(why);
        if (lock == Lock::busy) {
            leave_to_other_copy();
            dirty_ = false;
            return true;
        }
        if (lock == Lock::failed) return fail_save(why);
    }

    // Write a temporary file beside it and rename it over the old one, so a crash leaves either
    // the old file or the new one. The name is fresh and created exclusively, never through a
    // link, so a leftover file or a planted link of that name is never written through.
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = path;
        tmp += ".tmp." + temporary_suffix();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    // The temporary's name changes on each attempt; the reasons name the folder only, so that
    // the same failure reads the same each time.
    if (fd < 0)
        return fail_save("cannot create a temporary file in " + folder.string() + ": " +
                         std::strerror(errno));
    const auto abandon = [&](const std::string& step, int err) {
        ::unlink(tmp.c_str());
        return fail_save(step + " a temporary file in " + folder.string() + ": " + std::strerror(err));
    };
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon("cannot write", err);
    }
    if (::close(fd) != 0) return abandon("cannot write", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail_save("cannot rename a temporary file to " + path.string() + ": " + std::strerror(err));
    }

    // Make the rename itself durable. The new file is already in place, so a failure here is
    // only worth a warning.
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0 || ::fsync(dir_fd) != 0)
        log::warning("could not sync directory ", folder.string(),
                     " after saving preferences: ", std::strerror(errno));
    if (dir_fd >= 0) ::close(dir_fd);

    save_error_.clear();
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
