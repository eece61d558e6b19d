// Reading the shipped content's JSON in content tests: files by name, objects and their components.
#pragma once

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

inline const std::filesystem::path content_dir = HELI_CONTENT_DIR;

// The file parsed; a file that cannot be read throws, naming it.
nlohmann::json read_json(const std::filesystem::path& path);

// The object's first component of `type`, or nullptr.
const nlohmann::json* component(const nlohmann::json& object, const std::string& type);

// The object's direct child named `name`, or nullptr.
const nlohmann::json* child(const nlohmann::json& object, const std::string& name);

// The object and all its descendants, parents first.
void each_object(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit);

// The files of content/`folder` whose names match `pattern`, sorted.
std::vector<std::filesystem::path> content_files(const std::string& folder, const std::regex& pattern);

}  // namespace test
