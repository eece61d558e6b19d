// `heli play` in a real window under Xvfb with Mesa's software OpenGL: screenshots of the main menu,
// a free-flight level in each of the three views and a mission's result banner, each checked to show
// a picture rather than one colour.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;  // distinct colours (6 bits a channel)
    double commonest = 1;     // share of the pixels in the commonest colour
};

Picture look_at(const fs::path& png) {
    Picture p;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px(
        stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3), stbi_image_free);
    if (!px) return p;
    std::map<int, std::size_t> counts;
    const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* c = px.get() + i * 3;
        ++counts[(c[0] >> 2) << 12 | (c[1] >> 2) << 6 | (c[2] >> 2)];
    }
    std::size_t top = 0;
    for (const auto& [colour, count] : counts) top = std::max(top, count);
    p.colours = counts.size();
    p.commonest = static_cast<double>(top) / static_cast<double>(n);
    return p;
}

class PlayScreenshotTest : public ::testing::Test {
  protected:
    // Runs heli play for `frames` frames from `scene` with the events and returns the last frame.
    Picture shoot(const std::string& name, const std::string& scene, int frames, const std::string& events,
                  const std::string& vehicle = "uh60", const std::string& screen = "1280x800") {
        const fs::path shot = dir_.root() / (name + ".png");
        dir_.file(name + ".json", "{\"events\": [" + events + "]}");
        dir_.file(name + "_prefs.json", R"({"string": {"vehicle": ")" + vehicle + "\"}}");
        // Mesa and the X libraries are not ours to leak-check.
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "x24' " +
                          quote(HELI_BINARY) + " play --content " + quote(HELI_CONTENT_DIR) + " --scene " +
                          quote(scene) + " --frames " + std::to_string(frames) + " --screen " + screen +
                          " --input " + quote((dir_.root() / (name + ".json")).string()) + " --prefs " +
                          quote((dir_.root() / (name + "_prefs.json")).string()) + " --screenshot " +
                          quote(shot.string()) + " >" + quote((dir_.root() / "out.txt").string()) + " 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name << ": heli play failed:\n"
                                                             << test::read_file(dir_.root() / "out.txt");
        return look_at(shot);
    }
    static void expect_a_picture(const Picture& p, const std::string& what, int width = 1280,
                                 int height = 800) {
        EXPECT_EQ(p.width, width) << what;
        EXPECT_EQ(p.height, height) << what;
        EXPECT_GT(p.colours, 16u) << what << ": hardly any colours";
        EXPECT_LT(p.commonest, 0.9) << what << ": nearly all one colour";
    }

    test::ScratchContent dir_;
};

TEST_F(PlayScreenshotTest, TheMainMenuTheThreeViewsAndAMissionBannerAreDrawn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "xvfb-run is missing: scripts/install-deps installs xvfb";

    expect_a_picture(shoot("menu", "Boot", 15, ""), "main menu");

    const Picture outside = shoot("outside", "Level_9_uh60", 20, "");
    const Picture cockpit = shoot("cockpit", "Level_9_uh60", 20, R"({"at": 0.2, "click": "Camera_button"})");
    const Picture sensor =
        shoot("sensor", "Level_9_uh60", 20,
              R"({"at": 0.2, "click": "Camera_button"}, {"at": 0.4, "click": "Camera_button"})");
    expect_a_picture(outside, "outside view");
    expect_a_picture(cockpit, "cockpit view");
    expect_a_picture(sensor, "sensor view");

    // Mission 8 flown to its end: three missiles from the pad, then the banner is up.
    expect_a_picture(shoot("banner", "mission8", 430,
                           R"({"at": 0.5, "click": "Camera_button"}, {"at": 1.0, "click": "Lock_button"},
                              {"at": 1.5, "click": "Hellfire"}, {"at": 5.0, "click": "Hellfire"},
                              {"at": 8.5, "click": "Hellfire"})",
                           "ka50"),
                     "mission banner");
}

// The instruments on the device screens the game lays out for: the outside view (readouts, map, radar)
// and the cockpit view (the HUD) of an armed aircraft.
TEST_F(PlayScreenshotTest, TheInstrumentsAreDrawnOnEveryScreenSize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "xvfb-run is missing: scripts/install-deps installs xvfb";
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1920, 1080}, Size{2048, 1536}, Size{960, 640}}) {
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        const Picture outside = shoot("outside_" + screen, "Level_9_apache", 20, "", "apache", screen);
        const Picture cockpit = shoot("cockpit_" + screen, "Level_9_apache", 20,
                                      R"({"at": 0.2, "click": "Camera_button"})", "apache", screen);
        expect_a_picture(outside, "outside view at " + screen, size.width, size.height);
        expect_a_picture(cockpit, "cockpit view at " + screen, size.width, size.height);
    }
}

}  // namespace
