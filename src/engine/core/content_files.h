// Listing a content folder without ever stopping at an entry that cannot be looked at.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/json_source.h"

namespace engine::content {

// The files in `folder` (and below it when `recursive`; links to folders are not followed) whose
// names end in one of `suffixes`, sorted; none when the folder does not exist. An entry that cannot
// be looked at (a symbolic link loop, a folder that cannot be listed) is added to `problems` as
// "PATH: cannot be read (why)", sorted by path, and the rest are still listed. A link to nothing is
// no file and no problem.
std::vector<std::filesystem::path> list_files(const std::filesystem::path& folder,
                                              std::initializer_list<std::string_view> suffixes,
                                              bool recursive, std::vector<ContentError>& problems);

}  // namespace engine::content
