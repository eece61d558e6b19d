// The world's look in `heli play` under Xvfb: a day level outside, the same aircraft in the cockpit of
// a day and of a night level, and the night level's sensor view. Each is a real picture; the night
// cockpit is greener than the day's (night vision), the sensor view is grey, and the night outside
// is darker than the day.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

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
    bool read = false;
    std::size_t colours = 0;     // distinct colours (6 bits a channel)
    double r = 0, g = 0, b = 0;  // mean channels, 0..255
    double grey = 0;             // share of the pixels with channels within 12 of each other
    double green_excess() const { return g - (r + b) / 2; }
    double brightness() const { return (r + g + b) / 3; }
};

Picture look_at(const fs::path& png) {
    Picture p;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(png.string().c_str(), &w, &h, &channels, 3),
                                                       stbi_image_free);
    if (!px) return p;
    p.read = true;
    std::set<int> colours;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::size_t grey = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* c = px.get() + i * 3;
        colours.insert((c[0] >> 2) << 12 | (c[1] >> 2) << 6 | (c[2] >> 2));
        p.r += c[0];
        p.g += c[1];
        p.b += c[2];
        const int lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
        if (hi - lo <= 12) ++grey;
    }
    p.colours = colours.size();
    p.r /= static_cast<double>(n);
    p.g /= static_cast<double>(n);
    p.b /= static_cast<double>(n);
    p.grey = static_cast<double>(grey) / static_cast<double>(n);
    return p;
}

class LookScreenshotTest : public ::testing::Test {
  protected:
    Picture shoot(const std::string& name, const std::string& scene, const std::string& events) {
        const fs::path shot = dir_.root() / (name + ".png");
        dir_.file(name + ".json", "{\"events\": [" + events + "]}");
        dir_.file(name + "_prefs.json", R"({"string": {"vehicle": "apache"}})");
        // Mesa and the X libraries are not ours to leak-check.
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " + quote(HELI_BINARY) +
            " play --content " + quote(HELI_CONTENT_DIR) + " --scene " + quote(scene) +
            " --frames 90 --screen 1280x720 --input " + quote((dir_.root() / (name + ".json")).string()) +
            " --prefs " + quote((dir_.root() / (name + "_prefs.json")).string()) + " --screenshot " +
            quote(shot.string()) + " >" + quote((dir_.root() / "out.txt").string()) + " 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name << ": heli play failed:\n"
                                                             << test::read_file(dir_.root() / "out.txt");
        const Picture p = look_at(shot);
        EXPECT_TRUE(p.read) << name << ": no screenshot";
        EXPECT_GT(p.colours, 16u) << name << ": hardly any colours";
        return p;
    }

    test::ScratchContent dir_;
};

constexpr const char* cockpit_view = R"({"at": 0.2, "click": "Camera_button"})";
constexpr const char* sensor_view =
    R"({"at": 0.2, "click": "Camera_button"}, {"at": 0.4, "click": "Camera_button"})";

TEST_F(LookScreenshotTest, DayNightCockpitAndSensorViewsLookApart) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "xvfb-run is missing: scripts/install-deps installs xvfb";
    const Picture day = shoot("day", "Level_13_apache", "");
    const Picture night = shoot("night", "mission13", "");
    const Picture day_cockpit = shoot("day_cockpit", "Level_13_apache", cockpit_view);
    const Picture night_cockpit = shoot("night_cockpit", "mission13", cockpit_view);
    const Picture sensor = shoot("sensor", "mission13", sensor_view);

    EXPECT_LT(night.brightness(), day.brightness() - 10) << "the night outside is darker than the day";
    EXPECT_GT(night_cockpit.green_excess(), day_cockpit.green_excess() + 10) << "night vision is green";
    EXPECT_GT(night_cockpit.green_excess(), 10);
    EXPECT_GT(sensor.grey, 0.8) << "the sensor picture is grey";
    EXPECT_LT(night_cockpit.grey, sensor.grey - 0.2);
}

}  // namespace
