// Rendering state: cameras and their projections, what the null back end draws per camera (layer
// masks, per-layer cull distances, the view volume), materials shared and instanced, texture
// offsets and scales, render settings, image effects, lights, particles and 3D text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/render.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::NullRenderBackend;
using engine::Vector2;
using engine::Vector3;

class RenderTest : public test::WorldTest {
  protected:
    // Looked up on each call because tests replace the world with make_world(). The result is
    // dereferenced unchecked, so a world with a null back end must exist by then.
    NullRenderBackend& backend() { return *world().service<engine::RenderService>()->null_backend(); }
    // Names come in the order the pass drew them, and the tests compare the whole list, so an
    // extra or repeated object fails as surely as a missing one. A camera without a pass gives an
    // empty list.
    std::vector<std::string> drawn_by(const Camera& cam) {
        std::vector<std::string> names;
        if (const auto* pass = backend().last_pass(cam))
            for (const auto& r : pass->drawn) names.push_back(r ? r->name() : "(gone)");
        return names;
    }
    // Builds one scene object as JSON text for the caller to join with commas. The name is pasted
    // in unescaped, so it must not hold quotes or backslashes.
    static std::string cube(const std::string& name, Vector3 p, int layer = 0) {
        return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": [)" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
               R"(], "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]})";
    }
};

// The box has no position and the camera stands at z -10, so the box is 10 units ahead, well
// inside the far plane at 500.
TEST_F(RenderTest, HelloCameraDrawsWhatItSees) {
    content_.file("materials/paint.json", R"({"shader": "Standard", "color": [1, 0, 0, 1]})");
    content_.scene("s", R"({"objects": [
        {"name": "main_Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "field_of_view": 60, "far_clip_plane": 500}]},
        {"name": "sun", "components": [{"type": "Light", "light_type": "directional", "intensity": 0.8}]},
        {"name": "box", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                       {"type": "MeshRenderer", "materials": ["paint"]}]}]})");
    load("s");
    step();

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "main_Camera");
    EXPECT_EQ(drawn_by(*cam), std::vector<std::string>{"box"});
    EXPECT_EQ(backend().last_light_count(), 1);
    auto& box = at<MeshRenderer>("box");
    ASSERT_NE(box.shared_material(), nullptr);
    EXPECT_EQ(box.shared_material()->color(), Color::red());

    box.set_enabled(false);
    step();
    EXPECT_TRUE(drawn_by(*cam).empty()) << "a renderer switched off is not drawn";
    // The pointer fetched earlier is still needed here, since Camera::main() stops returning this
    // camera once it is off.
    cam->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "the main camera is an enabled one";
    step();
    // With its one camera disabled the scene produces no pass at all, as opposed to a pass with
    // nothing in it.
    EXPECT_TRUE(backend().last_frame().empty());
}

// Camera at the origin looking along +z, 60 degrees vertical on a 1920 x 1080 screen; the values
// below were worked out by hand from the view's half-extents tan(30) and tan(30) x 16/9.
struct ProjectionCase {
    const char* what;
    bool orthographic;
    Vector3 world;
    // x and y are pixels from the bottom left; z is the distance along the view direction,
    // negative behind the camera.
    Vector3 screen;
};

// Perspective: at depth 5 half the view's height is 5 x tan(30) = 2.88675 units over 540 pixels,
// so the point (2, 1) lands 374.12 pixels right of the centre and 187.06 above it. At depth -5 the
// divisor changes sign and the same offsets are subtracted. Orthographic: depth does not divide,
// so nothing is mirrored.
TEST_F(RenderTest, WorldToScreenInFrontBehindAndOrthographic) {
    make_world();
    auto& cam = engine::create_object("cam").add_component<Camera>();
    const ProjectionCase cases[] = {
        {"centre", false, {0, 0, 10}, {960, 540, 10}},
        {"top edge", false, {0, 5.773503f, 10}, {960, 1080, 10}},
        {"right edge", false, {10.264005f, 0, 10}, {1920, 540, 10}},
        {"off centre", false, {2, 1, 5}, {1334.1230f, 727.0615f, 5}},
        {"behind: mirrored, negative depth", false, {2, 1, -5}, {585.8770f, 352.9385f, -5}},
        {"ortho top edge", true, {0, 5, 3}, {960, 1080, 3}},
        {"ortho right edge", true, {8.888889f, 0, 3}, {1920, 540, 3}},
        {"ortho behind: not mirrored", true, {1, 2, -4}, {1068, 756, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cam.set_orthographic(c.orthographic);
        // The size is half the view's height in units, so 540 / 5 = 108 pixels per unit: the point
        // (1, 2) lands at 960 + 108 and 540 + 216. The perspective cases are expected to ignore
        // it.
        cam.set_orthographic_size(5);
        Vector3 s = cam.world_to_screen_point(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The way back starts from the computed point, depth included, so it also has to work for
        // negative depths.
        Vector3 back = cam.screen_to_world_point(s);
        EXPECT_NEAR(Vector3::distance(back, c.world), 0, 1e-3f) << "screen_to_world_point undoes it";
    }
}

// No frame is stepped here: the projection has to come from the current transform and settings,
// not from anything a drawn frame left behind.
TEST_F(RenderTest, ProjectionFollowsPoseAndViewportAndWorksWhileDisabled) {
    make_world();
    auto& go = engine::create_object("down");
    go.transform().set_position({0, 10, 0});
    go.transform().set_euler_angles({90, 0, 0});  // pitched straight down: forward is -y, up is +z
    auto& cam = go.add_component<Camera>();
    cam.set_enabled(false);
    Vector3 centre = cam.world_to_screen_point({0, 0, 0});
    EXPECT_NEAR(centre.x, 960, 0.01f);
    EXPECT_NEAR(centre.y, 540, 0.01f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // The ground is 10 units away, where half the view's height is 5.7735 units, so one unit
    // covers 540 / 5.7735 = 93.53 pixels. World x goes to screen x and world z to screen y.
    EXPECT_NEAR(cam.world_to_screen_point({1, 0, 0}).x, 1053.5307f, 0.01f);
    EXPECT_NEAR(cam.world_to_screen_point({0, 0, 1}).y, 633.5307f, 0.01f);

    auto& half = engine::create_object("right_half").add_component<Camera>();
    // The rectangle is in fractions of the screen: pixels 960 to 1920 across, with its middle at
    // 1440. The vertical angle and the height are unchanged, so the point keeps the 374.12 pixel
    // offset it has on a full screen: 1440 + 374.12 = 1814.12.
    half.set_rect({0.5f, 0, 0.5f, 1});
    Vector3 s = half.world_to_screen_point({2, 1, 5});
    EXPECT_NEAR(s.x, 1814.1230f, 0.01f) << "pixels of the screen, inside the camera's own rectangle";
    EXPECT_NEAR(half.world_to_screen_point({0, 0, 7}).x, 1440, 0.01f);
}

// The near distance and the orthographic size are not set here, so the expected origins rest on
// the defaults, 0.3 and 5. Changing either default changes these numbers.
TEST_F(RenderTest, ScreenPointToRayStartsOnTheNearPlane) {
    make_world();
    auto& cam = engine::create_object("cam").add_component<Camera>();
    engine::Ray centre = cam.screen_point_to_ray(Vector2(960, 540));
    EXPECT_TRUE(Vector3::approximately(centre.origin, {0, 0, 0.3f}));
    EXPECT_TRUE(Vector3::approximately(centre.direction, {0, 0, 1}));
    // The top edge of a 60 degree view is 30 degrees off the axis, hence the direction (0, sin 30,
    // cos 30).
    engine::Ray top = cam.screen_point_to_ray(Vector2(960, 1080));
    EXPECT_TRUE(Vector3::approximately(top.direction, {0, 0.5f, 0.8660254f})) << "30 degrees up";
    cam.set_orthographic(true);
    // Orthographic rays are parallel, so the pixel moves the origin instead of turning the
    // direction: the right edge is 5 x 16/9 = 8.888889 units from the middle.
    engine::Ray ortho = cam.screen_point_to_ray(Vector2(1920, 540));
    EXPECT_TRUE(Vector3::approximately(ortho.origin, {8.888889f, 0, 0.3f}, 1e-4f));
    EXPECT_TRUE(Vector3::approximately(ortho.direction, {0, 0, 1}));
}

// A distance of 0 leaves a layer to the far plane. So far0 is drawn at 600, while far24, equally
// far off, falls to its layer's limit of 500.
TEST_F(RenderTest, PerLayerCullDistancesAndTheViewVolume) {
    std::string distances;
    // Writes one value per layer, 32 in all, since the list is indexed by layer number; the comma
    // goes before each entry but the first.
    for (int i = 0; i < 32; ++i) distances += std::string(i ? ", " : "") + (i == 24 ? "500" : "0");
    content_.scene("s", R"({"objects": [
        {"name": "cam", "components": [{"type": "Camera", "far_clip_plane": 1000,
                                        "layer_cull_distances": [)" +
                            distances + R"(]}]},
        )" + cube("near24", {0, 0, 400}, 24) +
                            "," + cube("far24", {0, 0, 600}, 24) + "," + cube("far0", {0, 0, 600}) + "," +
                            cube("beyond_far", {0, 0, 1200}) + "," + cube("behind", {0, 0, -50}) + "," +
                            cube("off_side", {500, 0, 100}) + "]}");
    load("s");
    step();
    auto& cam = at<Camera>("cam");
    EXPECT_EQ(cam.layer_cull_distance(24), 500);
    EXPECT_EQ(drawn_by(cam), (std::vector<std::string>{"near24", "far0"}));
    const auto* pass = backend().last_pass(cam);
    ASSERT_NE(pass, nullptr);
    // This one is far24. The view volume rejects the other three: beyond_far lies past 1000,
    // behind has a negative depth, and off_side is 500 to the side where the view is about 103
    // wide to each side. An object is counted under one reason.
    EXPECT_EQ(pass->culled_by_distance, 1);
    EXPECT_EQ(pass->culled_by_view, 3);

    std::array<float, 32> none{};
    // Clearing the limits first makes the mask the one thing left that can hide layer 24: without
    // it, far24 at 600 would now be drawn as well as near24.
    cam.set_layer_cull_distances(none);
    cam.set_culling_mask(~(1 << 24));
    step();
    EXPECT_EQ(drawn_by(cam), (std::vector<std::string>{"far0"})) << "layer 24 masked out";
}

// The scene lists the cameras in neither rising nor falling depth, so the expected order can't
// come from the order of loading. The lowest depth draws first, and a negative one is allowed.
TEST_F(RenderTest, CamerasDrawInDepthOrder) {
    content_.scene("s", R"({"objects": [
        {"name": "hud", "components": [{"type": "Camera", "depth": 5}]},
        {"name": "world", "components": [{"type": "Camera", "depth": -1}]},
        {"name": "map", "components": [{"type": "Camera", "depth": 2, "orthographic": true}]}]})");
    load("s");
    step();
    std::vector<std::string> order;
    for (const auto& p : backend().last_frame()) order.push_back(p.camera->name());
    EXPECT_EQ(order, (std::vector<std::string>{"world", "map", "hud"}));
}

// Two renderers name the same material. One asks for its own copy and the other does not, and then
// each side is changed in turn to show that neither change reaches the other.
TEST_F(RenderTest, MaterialInstanceVersusShared) {
    content_.file("materials/hull.json", R"({"color": [0.5, 0.5, 0.5, 1]})");
    content_.scene("s", R"({"objects": [
        {"name": "a", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["hull"]}]},
        {"name": "b", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["hull"]}]}]})");
    load("s");
    auto& a = at<MeshRenderer>("a");
    auto& b = at<MeshRenderer>("b");
    Material* shared = a.shared_material();
    ASSERT_EQ(shared, b.shared_material()) << "one material asset, one shared material";

    // The first call to material() makes the copy and puts it in the renderer's slot, so
    // shared_material() returns something else afterwards. That is why the shared pointer was
    // taken before this line.
    Material& own = a.material();
    own.set_color({0, 1, 0, 2});  // alpha 2 is kept: HUD text uses it
    EXPECT_NE(&own, shared);
    EXPECT_EQ(&a.material(), &own) << "the copy is made once";
    EXPECT_EQ(a.shared_material(), &own) << "from then on the renderer uses its copy";
    EXPECT_EQ(own.name(), "hull (Instance)");
    EXPECT_EQ(own.color(), Color(0, 1, 0, 2));
    EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f, 1)) << "the shared material is untouched";

    // This renderer never called material(), so it still holds the loaded asset, and the change
    // shows to whoever loads that name.
    b.shared_material()->set_color(Color::red());
    EXPECT_EQ(engine::load_material("hull")->color(), Color::red())
        << "the shared one changes for all its users";
    EXPECT_EQ(a.material().color(), Color(0, 1, 0, 2));
}

TEST_F(RenderTest, TextureOffsetAndScalePerProperty) {
    // The two textures use the two accepted forms: an object with offset and scale, and a bare
    // name that leaves both at their defaults. The tint has three numbers and reads back with
    // alpha 1.
    content_.file("materials/tape.json", R"({
        "textures": {"_MainTex": {"texture": "tape", "offset": [0.25, 0], "scale": [0.1, 1]},
                     "_Cutout": "foam"},
        "floats": {"_Glossiness": 0.5}, "colors": {"_Tint": [0.5, 0.5, 0.5]},
        "matrices": {"_WavesBaseMatrix": [2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1]}})");
    content_.file("textures/tape.png", "not decoded by the render state");
    make_world();
    // Capturing has to start before the load, because the warning is written while the material is
    // read.
    engine::LogCapture log;
    auto m = engine::load_material("tape");
    ASSERT_NE(m, nullptr);
    // No file exists for this texture: that costs one warning and no error, and the property still
    // gets a placeholder under the requested name. The other texture has a file, and its content
    // need not be an image.
    EXPECT_EQ(log.count("\"foam\"", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.errors(), 0u) << log.text();
    EXPECT_EQ(m->main_texture().name(), "tape");
    EXPECT_EQ(m->main_texture_offset().x, 0.25f);
    EXPECT_EQ(m->main_texture_scale().x, 0.1f);
    EXPECT_EQ(m->get_texture("_Cutout").name(), "foam");
    EXPECT_TRUE(m->get_texture("_Cutout").asset()->placeholder);
    EXPECT_EQ(m->get_texture_scale("_Cutout").x, 1.0f) << "each property has its own offset and scale";
    EXPECT_EQ(m->get_float("_Glossiness"), 0.5f);
    EXPECT_EQ(m->get_color("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
    // The arguments are row and column. The 16 numbers fill one column after another, so the last
    // four, 1, 2, 3, 1, are column 3, and row 0 of it is 1.
    EXPECT_EQ(m->get_matrix("_WavesBaseMatrix").m(0, 3), 1.0f)
        << "column-major: translation in the last column";

    m->set_main_texture_offset({0, -2.649f});
    // Each setter changes one property's offset. The main texture's negative value is kept as
    // given and not wrapped into 0 to 1.
    m->set_texture_offset("_Cutout", {0.79f, 0.2f});
    EXPECT_EQ(m->main_texture_offset(), Vector2(0, -2.649f));
    EXPECT_EQ(m->get_texture_offset("_Cutout"), Vector2(0.79f, 0.2f));
    EXPECT_EQ(m->main_texture_scale(), Vector2(0.1f, 1)) << "the scale stays";
    EXPECT_EQ(m->get_color("_Missing"), Color()) << "unset properties read zero";
    // The same pointer comes back, so the changes made above are seen by later users of this name.
    EXPECT_EQ(engine::load_material("tape"), m);
}

TEST_F(RenderTest, BadMaterialFilesAreReportedWithFileAndPlaceAndKeepWhatWasSound) {
    // The text is split over lines so that the reported place means something: the bad float is on
    // the second line, and place_of works out the expected position from the same text.
    const std::string text =
        "{\"color\": [1, 0, 0],\n"
        " \"floats\": {\"_A\": \"high\", \"_B\": 2},\n"
        " \"shine\": true}";
    content_.file("materials/broken.json", text);
    make_world();
    engine::LogCapture log;
    auto m = engine::load_material("broken");
    ASSERT_NE(m, nullptr);
    // One error for the string where a number belongs and one for the unknown key. Neither stops
    // the reading: the colour before them and the float beside the bad one are still applied.
    EXPECT_EQ(log.errors(), 2u) << log.text();
    EXPECT_TRUE(log.contains("materials/broken.json:" + test::place_of(text, "\"_A\"") + ": $.floats._A"))
        << log.text();
    EXPECT_TRUE(log.contains("unknown key \"shine\"")) << log.text();
    EXPECT_EQ(m->color(), Color::red());
    EXPECT_EQ(m->get_float("_B"), 2.0f);
    // Emptied so that the count below covers the second load alone.
    log.clear();
    engine::load_material("broken");
    EXPECT_EQ(log.errors(), 0u) << "reported once";
}

TEST_F(RenderTest, ContentValidationOfCameraValuesTakenTogether) {
    struct Case {
        const char* fields;
        // A piece of the expected message, matched anywhere in the log, so the rest of the wording
        // may change.
        const char* says;
    };
    const Case cases[] = {
        {R"("near_clip_plane": 10, "far_clip_plane": 5)", "beyond the near one"},
        {R"("layer_cull_distances": [100, 200])", "holds 2 values"},
        {R"("orthographic": true, "orthographic_size": 0)", "orthographic_size above 0"},
        {R"("field_of_view": 200)", "above the maximum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // The same scene name gets new content for each case, and a new world then loads it, so
        // one case's failure can't carry into the next.
        content_.scene("bad",
                       std::string(R"({"objects": [{"name": "cam", "components": [{"type": "Camera", )") +
                           c.fields + "}]}]}");
        make_world();
        engine::LogCapture log;
        // Bad values make the whole load fail, unlike a bad material file, which still yields a
        // material.
        EXPECT_FALSE(world().load_scene_now("bad"));
        EXPECT_TRUE(log.contains(c.says)) << log.text();
    }
}

TEST_F(RenderTest, SceneRenderSettingsApplyAndGoBackToDefaultsWithTheScene) {
    content_.file("materials/sky.json", R"({"shader": "Skybox", "colors": {"_Tint": [0.5, 0.5, 0.5, 1]}})");
    content_.scene("night", R"({"objects": [{"name": "settings", "components": [{"type": "RenderSettings",
        "ambient_light": [0.13, 0.13, 0.13], "fog": true, "fog_density": 0.1, "fog_color": [0, 0, 0.2],
        "skybox": "sky"}]}]})");
    content_.scene("empty", R"({"objects": []})");
    load("night");
    EXPECT_EQ(engine::RenderSettings::ambient_light(), Color(0.13f, 0.13f, 0.13f, 1));
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fog_density(), 0.1f);
    ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
    // This writes to the loaded material itself, not to a copy, which the next line shows by
    // loading it by name.
    engine::RenderSettings::skybox()->set_color("_Tint", {0.1f, 0.6f, 0, 1});
    EXPECT_EQ(engine::load_material("sky")->get_color("_Tint"), Color(0.1f, 0.6f, 0, 1));

    engine::QualitySettings::set_anti_aliasing(4);
    // A value set at run time has to be dropped along with the scene's own settings, so this one
    // differs both from the scene's value and from the default checked below.
    engine::RenderSettings::set_ambient_light(Color::green());
    load("empty");
    EXPECT_EQ(engine::RenderSettings::ambient_light(), engine::RenderSettingsState().ambient_light);
    EXPECT_FALSE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
    EXPECT_EQ(engine::QualitySettings::anti_aliasing(), 4) << "the quality setting outlives scenes";
    // Not every count is kept as given: 4 reads back as 4, but 3 reads back as 2.
    engine::QualitySettings::set_anti_aliasing(3);
    EXPECT_EQ(engine::QualitySettings::anti_aliasing(), 2);
}

// The sky material is shared: a tint set at run time in one scene (a night level's green) does not
// carry into the next scene with that sky, which starts it at its own `sky_tint`.
TEST_F(RenderTest, ASceneStartsItsSkyAtItsOwnTint) {
    content_.file("materials/sky.json", R"({"shader": "Skybox", "colors": {"_Tint": [0.5, 0.5, 0.5, 1]}})");
    content_.scene("night", R"({"objects": [{"name": "settings", "components": [{"type": "RenderSettings",
        "skybox": "sky"}]}]})");
    content_.scene("dusk", R"({"objects": [{"name": "settings", "components": [{"type": "RenderSettings",
        "skybox": "sky", "sky_tint": [0.6, 0.4, 0.3, 1]}]}]})");
    load("night");
    engine::RenderSettings::skybox()->set_color("_Tint", {0.1f, 0.6f, 0, 1});
    // Loading the same scene again is enough to undo the green. This scene gives no sky_tint, so
    // the tint returns to the one in the material file, 0.5, not to what the material held last.
    load("night");
    EXPECT_EQ(engine::load_material("sky")->get_color("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
    load("dusk");
    EXPECT_EQ(engine::load_material("sky")->get_color("_Tint"), Color(0.6f, 0.4f, 0.3f, 1));
}

TEST_F(RenderTest, GrayscalePassRunsOnItsCameraWhileEnabled) {
    content_.scene("s", R"({"objects": [{"name": "Flir_camera", "components": [
        {"type": "Camera"}, {"type": "Grayscale", "ramp_texture": "ramp", "ramp_offset": -0.08}]}]})");
    // The world is made and the scene loaded by separate calls, so that the capture is already
    // running when the missing texture is reported.
    make_world();
    engine::LogCapture log;
    ASSERT_TRUE(world().load_scene_now("s"));
    EXPECT_EQ(log.count("\"ramp\"", engine::LogLevel::warning), 1u) << "a missing texture: one warning";
    auto& cam = at<Camera>("Flir_camera");
    auto* gray = object("Flir_camera").get_component<engine::Grayscale>();
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->ramp_offset(), -0.08f);
    step();
    // This counts the passes in the camera's latest frame, whereas the totals read at the end add
    // up over frames.
    EXPECT_EQ(backend().last_pass(cam)->image_passes, 1);
    gray->set_ramp_offset(0.35f);
    gray->set_enabled(false);
    step();
    EXPECT_EQ(backend().last_pass(cam)->image_passes, 0);
    EXPECT_EQ(gray->ramp_offset(), 0.35f);
    cam.set_enabled(false);
    step();
    // The single pass is the one from the first step; the second step had the effect off and the
    // third had the camera off. The total is used because a disabled camera has no pass in the
    // last frame to ask.
    EXPECT_EQ(backend().totals().image_passes, 1u) << "a camera that does not draw runs no pass";
}

struct RenderBlitProbe : engine::Behaviour {
    // Static, so it can be read without finding the component, but it also outlives the world: a
    // test has to zero it before loading its scene.
    static inline int images = 0;
    void on_camera_image() override {
        ++images;
        // The loaded material is dereferenced unchecked, so a scene with this component needs a
        // refraction material in its content.
        engine::Graphics::blit(*engine::load_material("refraction"));
    }
};
// Registration is what lets a scene name this type in its component list, as the test below does.
ENGINE_REGISTER(RenderBlitProbe);

TEST_F(RenderTest, CameraImageFinishedCallsComeAfterTheFrameAndMayBlit) {
    content_.file("materials/refraction.json", "{}");
    content_.scene(
        "s",
        R"({"objects": [{"name": "cam", "components": [{"type": "Camera"}, {"type": "RenderBlitProbe"}]}]})");
    RenderBlitProbe::images = 0;
    load("s");
    step(2);
    EXPECT_EQ(RenderBlitProbe::images, 2);
    // Nothing has read the back end before this line, yet both blits are in the total. They are
    // counted as they happen, unlike draws, which an unread frame does not add.
    EXPECT_EQ(backend().totals().blits, 2u);
    EXPECT_EQ(backend().totals().frames, 2u);
}

// The scene has no camera, so the light count can't depend on a pass being drawn.
TEST_F(RenderTest, LightsKeepNegativeIntensityAndCountWhileEnabled) {
    content_.scene("s", R"({"objects": [{"name": "beacon", "components": [
        {"type": "Light", "light_type": "point", "intensity": -1.5, "range": 20}]}]})");
    load("s");
    auto& light = at<engine::Light>("beacon");
    EXPECT_EQ(light.intensity(), -1.5f);
    EXPECT_EQ(light.type(), engine::LightType::point);
    step();
    EXPECT_EQ(backend().last_light_count(), 1);
    light.set_enabled(false);
    step();
    EXPECT_EQ(backend().last_light_count(), 0);
}

TEST_F(RenderTest, ParticleSystemsEmitAtTheirRateAndStop) {
    content_.scene("s", R"({"objects": [
        {"name": "cam", "components": [{"type": "Camera"}]},
        {"name": "dust", "position": [0, 0, 20], "components": [{"type": "ParticleSystem",
            "emission_rate": 10, "start_lifetime": 2, "start_speed": 1, "start_color": [0.8, 0.7, 0.5, 1]}]}]})");
    load("s");
    auto& dust = at<engine::ParticleSystem>("dust");
    EXPECT_TRUE(dust.is_playing()) << "plays on start";
    // A step is 0.04 s, so 24 steps make 9.6 particles' worth, and only the 9 whole ones exist.
    step(24);  // 0.96 s at 10 per second
    EXPECT_EQ(dust.particle_count(), 9);
    EXPECT_EQ(backend().last_pass(at<Camera>("cam"))->particle_systems, 1);
    dust.set_emission_enabled(false);
    // 51 steps are 2.04 s, so even a particle emitted just before the switch has outlived its 2 s.
    step(51);  // past the 2 s lifetime
    EXPECT_EQ(dust.particle_count(), 0);
    EXPECT_TRUE(dust.is_playing()) << "no emission is not stopped";
    // Emission goes back on first, so that stop() alone explains the empty system: 5 steps are 0.2
    // s, enough for 2 particles if it were still running.
    dust.set_emission_enabled(true);
    dust.stop();
    EXPECT_FALSE(dust.is_playing());
    step(5);
    EXPECT_EQ(dust.particle_count(), 0) << "a stopped system emits nothing";
    // With the scale at 0 the 10 steps add no game time. At normal speed they would be 0.4 s and
    // leave 4 particles.
    engine::Time::set_time_scale(0);
    dust.play();
    step(10);
    EXPECT_EQ(dust.particle_count(), 0) << "particles follow the game's time";
}

TEST_F(RenderTest, TextMeshesDrawThroughTheirRenderer) {
    // The text object has a renderer but no MeshFilter: the text itself is what the renderer
    // draws, so switching the renderer off removes it from the pass.
    content_.scene("s", R"({"objects": [
        {"name": "cam", "components": [{"type": "Camera"}]},
        {"name": "alt", "position": [0, 0, 5], "components": [
            {"type": "TextMesh", "text": "ALT: 1200 ft", "character_size": 0.1, "anchor": "middle_center"},
            {"type": "MeshRenderer"}]}]})");
    load("s");
    auto& text = at<engine::TextMesh>("alt");
    text.set_text("ALT: 1210ft");
    text.set_character_size(text.character_size() * 1.49f);
    step();
    auto& cam = at<Camera>("cam");
    EXPECT_EQ(backend().last_pass(cam)->text_meshes, 1);
    at<MeshRenderer>("alt").set_enabled(false);
    step();
    EXPECT_EQ(backend().last_pass(cam)->text_meshes, 0);
    // 0.1 x 1.49 is not exact in floating point, hence the tolerance. The size is still there
    // after the renderer was disabled.
    EXPECT_NEAR(text.character_size(), 0.149f, 1e-6f);
}

}  // namespace
