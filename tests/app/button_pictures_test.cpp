// Every picture a player sees on a button, icon or banner of the shipped game tells what it is: it
// carries a symbol or a caption of its own (a mark in its middle, against its fill), or each object
// showing it carries a text label. Blank placeholder discs and squares left a new player guessing
// what the pause, lock, laser-mark and missile buttons do. Backdrops, gauges and sight marks are
// plain by design and listed here.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path content = HELI_CONTENT_DIR;

// Pictures with nothing to read on them.
const std::set<std::string> plain = {"menu_background", "carousel_page", "page_icon_on",   "page_icon_off",
                                     "loading_screen",  "progress_back", "progress_fill",  "lever_back",
                                     "lever_fill",      "lever_knob",    "rotor_bar",      "crosshair",
                                     "lock_box_green",  "lock_box_red",  "lock_box_sensor"};

// Whether the middle half of the picture (both ways) holds a mark: at least 3% of its opaque pixels
// differ from its commonest colour.
bool marked(const fs::path& png) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(png.string().c_str(), &w, &h, &channels, 4),
                                                       stbi_image_free);
    if (!px) throw std::runtime_error("cannot decode " + png.string());
    std::map<std::uint32_t, int> colours;
    int opaque = 0;
    for (int y = h / 4; y < h - h / 4; ++y) {
        for (int x = w / 4; x < w - w / 4; ++x) {
            const unsigned char* p = px.get() + 4 * (y * w + x);
            if (p[3] == 0) continue;
            ++opaque;
            ++colours[static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2])];
        }
    }
    int commonest = 0;
    for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
    return opaque > 0 && opaque - commonest >= opaque * 3 / 100;
}

struct Use {
    std::string where;  // file and object name
    bool labelled;      // the object has a child with a Text
};

// The pictures named by the components of the player's scenes and templates, with each object that
// names them.
class PictureUses {
  public:
    PictureUses() {
        for (const auto& entry : fs::directory_iterator(content / "textures"))
            if (entry.path().extension() == ".png") textures_.insert(entry.path().stem().string());
        std::set<fs::path> files;  // sorted, so the messages name the same place everywhere
        for (const char* folder : {"scenes", "templates"})
            for (const auto& entry : fs::directory_iterator(content / folder))
                if (entry.path().extension() == ".json" &&
                    entry.path().filename().string().find("demo") == std::string::npos)
                    files.insert(entry.path());
        for (const fs::path& path : files) {
            std::ifstream in(path);
            const json doc = json::parse(in);
            if (doc.contains("object")) walk(doc.at("object"), path.filename().string());
            for (const json& object : doc.value("objects", json::array()))
                walk(object, path.filename().string());
        }
    }
    const std::map<std::string, std::vector<Use>>& uses() const { return uses_; }

  private:
    void walk(const json& object, const std::string& file) {
        bool labelled = false;
        for (const json& child : object.value("children", json::array()))
            for (const json& c : child.value("components", json::array()))
                labelled = labelled || c.value("type", "") == "Text";
        const std::string where = file + ": " + object.value("name", object.value("template", "?"));
        for (const json& c : object.value("components", json::array()))
            for (const auto& [field, value] : c.items())
                if (value.is_string() && field != "type" && textures_.count(value.get<std::string>()))
                    uses_[value.get<std::string>()].push_back({where, labelled});
        for (const json& child : object.value("children", json::array())) walk(child, file);
    }

    std::set<std::string> textures_;
    std::map<std::string, std::vector<Use>> uses_;
};

TEST(ButtonPictures, EveryButtonIconAndBannerPictureCarriesASymbolACaptionOrALabel) {
    const PictureUses found;
    ASSERT_GE(found.uses().size(), 30u) << "the scan found the game's pictures";
    for (const auto& [texture, uses] : found.uses()) {
        if (plain.count(texture)) continue;
        if (marked(content / "textures" / (texture + ".png"))) continue;
        std::vector<std::string> bare;
        for (const Use& use : uses)
            if (!use.labelled) bare.push_back(use.where);
        EXPECT_TRUE(bare.empty()) << texture << ".png is blank, and " << bare.size()
                                  << " places show it without a text label, first " << bare.front();
    }
}

}  // namespace
