/*
 * Reads JSON files and searches the parsed values for tests. The lookups return pointers into the
 * value they are given, so that value must outlive them, and an object without the key searched
 * counts as having no match.
 */
#include "support/content_json.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;
using nlohmann::json;

json read_json(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return json::parse(in);
}

const json* component(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    // A component without a "type" key makes at() throw, whereas child() passes over an unnamed
    // child.
    for (const json& c : object.at("components"))
        if (c.at("type") == type) return &c;
    return nullptr;
}

const json* child(const json& object, const std::string& name) {
    if (!object.contains("children")) return nullptr;
    for (const json& c : object.at("children"))
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

void each_object(const json& object, const std::function<void(const json&)>& visit) {
    visit(object);
    if (object.contains("children"))
        for (const json& c : object.at("children")) each_object(c, visit);
}

std::vector<fs::path> content_files(const std::string& folder, const std::regex& pattern) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(content_dir / folder))
        if (std::regex_match(entry.path().filename().string(), pattern)) out.push_back(entry.path());
    // Directory iteration has no specified order, so sorting gives tests the same sequence on
    // every run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace test
