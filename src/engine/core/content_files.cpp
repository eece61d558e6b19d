/*
 * Lists the files of a folder by name ending, walking subfolders from a stack of pending folders
 * instead of by recursion. A failure is noted and the walk goes on. Both the files and the
 * failures are sorted at the end, so the result does not depend on the order in which the file
 * system hands out entries.
 */
#include "engine/core/content_files.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace engine::content {

std::vector<std::filesystem::path> list_files(const std::filesystem::path& folder,
                                              std::initializer_list<std::string_view> suffixes,
                                              bool recursive, std::vector<ContentError>& problems) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::vector<ContentError> found;
    auto cannot = [&](const fs::path& path, const std::error_code& ec) {
        ContentError e;
        e.file = path.generic_string();
        e.message = "cannot be read (" + ec.message() + ")";
        found.push_back(std::move(e));
    };
    std::vector<fs::path> pending{folder};
    while (!pending.empty()) {
        const fs::path dir = std::move(pending.back());
        pending.pop_back();
        std::error_code list_ec;
        fs::directory_iterator it(dir, list_ec);
        if (list_ec) {
            // Only a missing starting folder is passed over in silence; a subfolder that vanishes
            // during the walk is reported.
            if (!(dir == folder && list_ec == std::errc::no_such_file_or_directory)) cannot(dir, list_ec);
            continue;
        }
        // On failure increment sets list_ec and the iterator becomes the end, so the loop stops
        // and the check after it reports the folder.
        for (; it != fs::directory_iterator(); it.increment(list_ec)) {
            const fs::path& path = it->path();
            std::error_code ec;
            // symlink_status looks at the link itself, so a link to a folder is not pushed, and
            // looping links cannot trap the walk.
            if (fs::is_directory(it->symlink_status(ec))) {
                if (recursive) pending.push_back(path);
                continue;
            }
            const fs::file_status status = it->status(ec);
            if (ec && status.type() != fs::file_type::not_found) {
                cannot(path, ec);
                continue;
            }
            const std::string name = path.filename().string();
            // The name must be longer than the suffix: "a.json" matches ".json", but a file called
            // just ".json" does not.
            if (fs::is_regular_file(status) &&
                std::any_of(suffixes.begin(), suffixes.end(),
                            [&](std::string_view s) { return name.size() > s.size() && name.ends_with(s); }))
                files.push_back(path);
        }
        if (list_ec) cannot(dir, list_ec);
    }
    std::sort(files.begin(), files.end());
    std::sort(found.begin(), found.end(),
              [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
    problems.insert(problems.end(), found.begin(), found.end());
    return files;
}

}  // namespace engine::content
