// The creation order of the shipped levels where one behaviour must see another's value of the same
// frame: per-frame calls follow creation order, so the writer is created first. The flight model
// (helicopter_script) reads the rotor speed the collective lever (Paka_rotor) writes, and its
// altitude ceiling overrides the lever's value; created the other way round the lever puts its value
// back, the climb never stops and the tail rotor, sized for the ceiling's speed, yaws the aircraft.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json read_json(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return json::parse(in);
}

// The component types of a scene's objects in creation order (scene-file order, parents before
// children; a template copy is its root with the override's components, then the template's
// children, then the override's).
class CreationOrder {
  public:
    explicit CreationOrder(const json& scene) {
        for (const json& object : scene.at("objects")) add(object);
    }
    // The creation index of the first object carrying `type`, or -1.
    int first(const std::string& type) const {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            for (const std::string& t : objects_[i])
                if (t == type) return static_cast<int>(i);
        return -1;
    }

  private:
    void add(const json& object) {
        std::vector<std::string> types;
        const json* tmpl = nullptr;
        if (object.contains("template")) {
            tmpl = &template_root(object.at("template").get<std::string>());
            for (const json& c : tmpl->value("components", json::array())) types.push_back(c.at("type"));
        }
        for (const json& c : object.value("components", json::array())) types.push_back(c.at("type"));
        objects_.push_back(types);
        if (tmpl)
            for (const json& child : tmpl->value("children", json::array())) add(child);
        for (const json& child : object.value("children", json::array())) add(child);
    }
    const json& template_root(const std::string& name) {
        auto [it, fresh] = templates_.try_emplace(name);
        if (fresh)
            it->second = read_json(fs::path(HELI_CONTENT_DIR) / "templates" / (name + ".json")).at("object");
        return it->second;
    }

    std::vector<std::vector<std::string>> objects_;
    static inline std::map<std::string, json> templates_;
};

TEST(LevelOrder, EveryShippedLevelCreatesTheWriterBeforeTheReader) {
    struct Pair {
        const char* writer;
        const char* reader;
        const char* what;
    };
    const Pair pairs[] = {
        {"Paka_rotor", "helicopter_script", "the rotor speed, which the altitude ceiling overrides"}};

    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HELI_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        const CreationOrder order(read_json(entry.path()));
        for (const Pair& p : pairs) {
            const int reader = order.first(p.reader);
            if (reader < 0) continue;
            const int writer = order.first(p.writer);
            ++checked;
            EXPECT_GE(writer, 0) << entry.path().filename() << ": " << p.reader << " without " << p.writer;
            EXPECT_LT(writer, reader) << entry.path().filename() << ": " << p.writer << " (it writes "
                                      << p.what << ") must be created before " << p.reader;
        }
    }
    EXPECT_GE(checked, 200) << "every free-flight, tutorial and mission level";
}

}  // namespace
