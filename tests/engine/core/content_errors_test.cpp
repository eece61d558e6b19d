// Content problems: each reported once as FILE:LINE:COL: JSONPATH: message, every problem of a file,
// through ContentLibrary::scene_content and World::load_scene_now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// An empty component that serves as the type of LoadErrProbe::part. No object in the texts carries
// it, so "part": "b" finds object b and then fails for want of the component.
struct LoadErrPart : engine::Behaviour {};
ENGINE_REGISTER(LoadErrPart);

// The target of the faulty JSON: one member for each kind of value the cases get wrong. Its class
// name is what the texts give as "type".
struct LoadErrProbe : engine::Behaviour {
    float speed = 0;
    int count = 0;
    engine::Vector3 v3;
    engine::Vector4 v4;
    Ref<GameObject> target;
    Ref<LoadErrPart> part;
    engine::TemplateRef spawn;
    engine::TextureRef texture;
    engine::MaterialRef material;
    std::vector<Ref<GameObject>> targets;
    // Ties each JSON key to a member, and a key that is not listed here, such as "sped", is
    // reported as an unknown field. Two entries carry an extra rule: speed must not go below 0,
    // and each element of targets must name an object.
    static void describe(engine::ClassInfo<LoadErrProbe>& c) {
        c.field("speed", &LoadErrProbe::speed, {.min = 0})
            .field("count", &LoadErrProbe::count)
            .field("v3", &LoadErrProbe::v3)
            .field("v4", &LoadErrProbe::v4)
            .field("target", &LoadErrProbe::target)
            .field("part", &LoadErrProbe::part)
            .field("spawn", &LoadErrProbe::spawn)
            .field("texture", &LoadErrProbe::texture)
            .field("material", &LoadErrProbe::material)
            .field("targets", &LoadErrProbe::targets, {.names_required = true});
    }
};
ENGINE_REGISTER(LoadErrProbe);

// One file to be written before the library is asked. The text is kept raw, because line breaks
// and leading spaces decide the line and column numbers expected for it.
struct File {
    std::string path;  // under the content folder
    std::string text;
};

// Where a problem is reported and a word of what it says.
struct Expected {
    // Compared as the start of the report, with ": " added. A problem of one value is placed at
    // its key ("v3" with two numbers: 6:6), a problem of a list element at the element itself. For
    // v4[1] that is 7:16, because the key starts at column 6, the bracket stands at 12 and "2" at
    // 16.
    std::string where;  // "FILE:LINE:COL: JSONPATH"
    // Looked for anywhere in the report, so a case states just the telling words and not the whole
    // message.
    std::string says;
};

// A scene "s" whose one object has the given component lines; each field line starts at column 6.
std::string probe_scene(const std::string& field_lines) {
    return "{\"objects\": [\n"
           "  {\"name\": \"a\", \"components\": [\n"
           "    {\"type\": \"LoadErrProbe\",\n" +
           field_lines + "}]},\n  {\"name\": \"b\"}\n]}";
}

// One broken scene "s" with the templates it needs, and the full list of problems it must give. A
// problem inside a template is reported once in the template's own file, and each place that uses
// the template adds its own "has errors" line. Bad.json used three ways therefore gives five: its
// layer, the scene's copy, the copy in Wrap, the scene's copy of Wrap, and the spawn field.
struct Case {
    const char* what;
    // Includes "scenes/s.json" in each case, since "s" is the scene the test asks for. A template
    // named in a text but absent here, such as Ghost, is the fault being tested.
    std::vector<File> files;
    // Must be complete, as the test also compares the number of problems. Follow-on errors that
    // are to be held back are tested by leaving them out: "E/Turret" below the unknown template
    // Ghost is not listed, because what E would contain is not known. For templates in a cycle the
    // report sits where the circle closes: the scene copies A, A copies B, and B's copy of A is
    // the one refused.
    std::vector<Expected> expected;
};

// Positions worked out by hand from the texts.
const Case kCases[] = {
    {"malformed JSON",
     {{"scenes/s.json", "{\"objects\": [\n  {\"name\": \"a\",}\n]}"}},
     {{"scenes/s.json:2:15: $.objects[0]", "trailing comma"}}},
    {"unknown top-level key",
     {{"scenes/s.json", "{\"objects\": [],\n \"extras\": 1}"}},
     {{"scenes/s.json:2:2: $.extras", "unknown key \"extras\""}}},
    {"every problem of the file, not just the first",
     {{"scenes/s.json",
       "{\"objects\": [\n"
       "  {\"name\": \"a\", \"colour\": 1},\n"
       "  {\"tag\": \"t\"},\n"
       "  {\"name\": \"c\", \"layer\": 32, \"children\": [\n"
       "    {\"name\": \"d\", \"keep_across_scenes\": true}]}\n"
       "]}"}},
     {{"scenes/s.json:2:17: $.objects[0].colour", "unknown key \"colour\""},
      {"scenes/s.json:3:3: $.objects[1]", "needs a \"name\""},
      {"scenes/s.json:4:17: $.objects[2].layer", "layer 32"},
      {"scenes/s.json:5:19: $.objects[2].children[0].keep_across_scenes", "only root objects"}}},
    {"unknown component type",
     {{"scenes/s.json",
       "{\"objects\": [\n  {\"name\": \"a\", \"components\": [\n    {\"type\": \"NoSuchThing\"}]}\n]}"}},
     {{"scenes/s.json:3:6: $.objects[0].components[0].type", "unknown component type \"NoSuchThing\""}}},
    {"unknown field",
     {{"scenes/s.json", probe_scene("     \"sped\": 1")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].sped", "unknown field \"sped\""}}},
    {"wrong value types",
     {{"scenes/s.json", probe_scene("     \"speed\": \"fast\",\n"
                                    "     \"count\": 1.5,\n"
                                    "     \"v3\": [1, 2],\n"
                                    "     \"v4\": [1, \"2\", 3, 4]")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].speed", "expected a number"},
      {"scenes/s.json:5:6: $.objects[0].components[0].count", "expected an integer"},
      {"scenes/s.json:6:6: $.objects[0].components[0].v3", "an array of 2"},
      {"scenes/s.json:7:16: $.objects[0].components[0].v4[1]", "expected a number"}}},
    {"below a field's minimum",
     {{"scenes/s.json", probe_scene("     \"speed\": -1")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].speed", "below the minimum 0"}}},
    {"missing object",
     {{"scenes/s.json", probe_scene("     \"target\": \"b/c\"")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].target", "no object \"b/c\""}}},
    {"template paths start below its root",
     {{"scenes/s.json", "{\"objects\": [{\"template\": \"T\"}]}"},
      {"templates/T.json",
       "{\"object\": {\"name\": \"T\", \"components\": [\n"
       "    {\"type\": \"LoadErrProbe\",\n"
       "     \"target\": \"T\"}]}}"}},
     {{"templates/T.json:3:6: $.object.components[0].target", "no object \"T\""},
      {"scenes/s.json:1:15: $.objects[0].template", "template \"T\" has errors"}}},
    {"object lacking the component",
     {{"scenes/s.json", probe_scene("     \"part\": \"b\"")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].part", "has no component"}}},
    {"unknown template",
     {{"scenes/s.json",
       "{\"objects\": [\n  {\"template\": \"Ghost\"},\n"
       "  {\"name\": \"a\", \"components\": [\n    {\"type\": \"LoadErrProbe\",\n"
       "     \"spawn\": \"Ghost\"}]}\n]}"}},
     {{"scenes/s.json:2:4: $.objects[0].template", "unknown template \"Ghost\""},
      {"scenes/s.json:5:6: $.objects[1].components[0].spawn", "unknown template \"Ghost\""}}},
    {"a template that cannot be copied: the rest of the object is checked, references to it add nothing",
     {{"scenes/s.json",
       "{\"objects\": [\n"
       "  {\"template\": \"Ghost\", \"name\": \"E\", \"components\": [\n"
       "    {\"type\": \"Typo\"}]},\n"
       "  {\"name\": \"a\", \"components\": [\n    {\"type\": \"LoadErrProbe\",\n"
       "     \"target\": \"E/Turret\", \"part\": \"E\"}]}\n]}"}},
     {{"scenes/s.json:2:4: $.objects[0].template", "unknown template \"Ghost\""},
      {"scenes/s.json:3:6: $.objects[0].components[0].type", "unknown component type \"Typo\""}}},
    {"template containing itself",
     {{"scenes/s.json", "{\"objects\": [\n  {\"template\": \"Loop\"}\n]}"},
      {"templates/Loop.json",
       "{\"object\": {\"name\": \"Loop\", \"children\": [\n  {\"template\": \"Loop\"}]}}"}},
     {{"templates/Loop.json:2:4: $.object.children[0].template", "\"Loop\" contains itself"},
      {"scenes/s.json:2:4: $.objects[0].template", "template \"Loop\" has errors"}}},
    {"templates containing each other",
     {{"scenes/s.json", "{\"objects\": [\n  {\"template\": \"A\"}\n]}"},
      {"templates/A.json", "{\"object\": {\"name\": \"A\", \"children\": [\n  {\"template\": \"B\"}]}}"},
      {"templates/B.json", "{\"object\": {\"name\": \"B\", \"children\": [\n  {\"template\": \"A\"}]}}"}},
     {{"templates/B.json:2:4: $.object.children[0].template", "\"A\" contains itself"},
      {"templates/A.json:2:4: $.object.children[0].template", "template \"B\" has errors"},
      {"scenes/s.json:2:4: $.objects[0].template", "template \"A\" has errors"}}},
    {"a broken template used three ways reports its problem once",
     {{"scenes/s.json",
       "{\"objects\": [\n"
       "  {\"template\": \"Bad\"},\n"
       "  {\"template\": \"Wrap\"},\n"
       "  {\"name\": \"a\", \"components\": [\n    {\"type\": \"LoadErrProbe\",\n"
       "     \"spawn\": \"Bad\"}]}\n]}"},
      {"templates/Bad.json", "{\"object\": {\"name\": \"Bad\", \"layer\": 40}}"},
      {"templates/Wrap.json",
       "{\"object\": {\"name\": \"Wrap\", \"children\": [\n  {\"template\": \"Bad\"}]}}"}},
     {{"templates/Bad.json:1:28: $.object.layer", "layer 40"},
      {"scenes/s.json:2:4: $.objects[0].template", "template \"Bad\" has errors"},
      {"templates/Wrap.json:2:4: $.object.children[0].template", "template \"Bad\" has errors"},
      {"scenes/s.json:3:4: $.objects[1].template", "template \"Wrap\" has errors"},
      {"scenes/s.json:6:6: $.objects[2].components[0].spawn", "template \"Bad\" has errors"}}},
    {"a template naming a broken template",
     {{"scenes/s.json", "{\"objects\": [\n  {\"template\": \"Gun\"}\n]}"},
      {"templates/Gun.json",
       "{\"object\": {\"name\": \"Gun\", \"components\": [\n    {\"type\": \"LoadErrProbe\",\n"
       "     \"spawn\": \"Bad\"}]}}"},
      {"templates/Bad.json", "{\"object\": {\"name\": \"Bad\", \"layer\": 40}}"}},
     {{"templates/Bad.json:1:28: $.object.layer", "layer 40"},
      {"templates/Gun.json:3:6: $.object.components[0].spawn", "template \"Bad\" has errors"},
      {"scenes/s.json:2:4: $.objects[0].template", "template \"Gun\" has errors"}}},
    {"a list element that names no object",
     {{"scenes/s.json", probe_scene("     \"targets\": [\"a\", null, \"\"]")}},
     {{"scenes/s.json:4:23: $.objects[0].components[0].targets[1]",
       "names no object, and each element here must"},
      {"scenes/s.json:4:29: $.objects[0].components[0].targets[2]",
       "names no object, and each element here must"}}},
    {"missing material",
     {{"scenes/s.json", probe_scene("     \"material\": \"nope\"")}},
     {{"scenes/s.json:4:6: $.objects[0].components[0].material", "unknown material \"nope\""}}},
    {"duplicate key in a component",
     {{"scenes/s.json", probe_scene("     \"count\": 1,\n     \"count\": 2")}},
     {{"scenes/s.json:5:6: $.objects[0].components[0].count", "duplicate key \"count\" (first at 4:6)"}}},
};

// Adds nothing to the fixture. The name groups the tests, which use its content_ folder,
// make_world(), load() and world().
class ContentErrorsTest : public test::WorldTest {};

// Runs the table against a ContentLibrary directly, with no world made, so it checks the compile
// step apart from loading.
TEST_F(ContentErrorsTest, EachProblemIsReportedOnceWithItsPlace) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that a template from one case, such as Bad.json, cannot
        // be found by the next.
        test::ScratchContent files;
        for (const File& f : c.files) files.file(f.path, f.text);
        engine::ContentLibrary library(files.root());
        std::vector<engine::ContentError> errors;
        // Any error in the scene or in a template it uses means no content at all, not a partial
        // scene.
        EXPECT_EQ(library.scene_content("s", errors), nullptr);

        // Each expected problem matches exactly one reported one, whatever the order.
        const std::string root = files.root().generic_string() + "/";
        // The reports with the scratch folder cut off, to be matched against the relative paths in
        // the table.
        std::vector<std::string> texts;
        std::string all;
        for (const auto& e : errors) {
            std::string text = e.format();
            // Keeps the uncut texts, so that a failing check can show the complete list of
            // reports.
            all += text + "\n";
            // Everything in the table is an error. A problem that counts as a warning, like a
            // missing texture, has its own test further down.
            EXPECT_FALSE(e.warning) << text;
            // rfind with position 0 matches only at the very start, so this cuts the folder from a
            // report that begins with it and leaves other text as it is.
            if (text.rfind(root, 0) == 0) text.erase(0, root.size());
            texts.push_back(text);
        }
        // Catches surplus reports, which the loop below would pass over because it looks only for
        // the expected ones.
        EXPECT_EQ(errors.size(), c.expected.size()) << all;
        for (const Expected& x : c.expected) {
            // Counts instead of searching, so a problem reported twice fails like one that is
            // missing.
            auto matches = std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
                // The added ": " ends the path. Without it "$.objects[0]" would also match a
                // report for "$.objects[0].colour".
                return t.rfind(x.where + ": ", 0) == 0 && t.find(x.says) != std::string::npos;
            });
            EXPECT_EQ(matches, 1) << x.where << ": ..." << x.says << "...\n" << all;
        }
        // Asking again gives the same problems, not more.
        std::vector<engine::ContentError> again;
        // The result was checked above, so just the list matters here. It starts empty, so its
        // size is that of the second call alone, even if the library remembers what it found the
        // first time.
        library.scene_content("s", again);
        EXPECT_EQ(again.size(), errors.size());
    }
}

// The same kind of errors seen from the world's side: the load returns false and each problem
// becomes one error line in the log.
TEST_F(ContentErrorsTest, LoadSceneNowFailsWithTheProblemsInTheLog) {
    content_.scene("s", probe_scene("     \"speed\": -1,\n     \"target\": \"zz\""));
    make_world();
    engine::LogCapture log;
    EXPECT_FALSE(world().load_scene_now("s"));
    // Exactly two, so there is no extra summary line at error level for the failed load.
    EXPECT_EQ(log.errors(), 2u) << log.text();
    EXPECT_EQ(log.count("s.json:4:6: $.objects[0].components[0].speed:", engine::LogLevel::error), 1u)
        << log.text();
    EXPECT_EQ(log.count("s.json:5:6: $.objects[0].components[0].target:", engine::LogLevel::error), 1u)
        << log.text();
    // Nothing of the scene was made, not even object "b", which has no fault of its own. The
    // active scene name stays empty too.
    EXPECT_TRUE(world().roots().empty());
    EXPECT_EQ(world().active_scene(), "");
}

TEST_F(ContentErrorsTest, AFailedLoadLeavesTheRunningSceneAlone) {
    content_.scene("good", R"({"objects": [{"name": "Stay"}]})");
    // The name is a number and not a string, which is enough to refuse the whole file.
    content_.scene("bad", R"({"objects": [{"name": 5}]})");
    make_world();
    load("good");
    engine::LogCapture log;
    EXPECT_FALSE(world().load_scene_now("bad"));
    // The old scene may be taken down only once the new one has compiled. If it went first, Stay
    // would be gone here with nothing to replace it.
    EXPECT_NE(world().find("Stay"), nullptr);
    EXPECT_EQ(world().active_scene(), "good");
}

// In contrast to an unknown material, which is an error in the table above, an unknown texture
// must not stop the load.
TEST_F(ContentErrorsTest, MissingTextureIsAWarningWithAPlaceholderAndTheSceneLoads) {
    content_.scene("s", probe_scene("     \"texture\": \"nope\""));
    make_world();
    engine::LogCapture log;
    // Fatal on failure, because the checks below go through object "a", which exists only if the
    // scene loaded.
    ASSERT_TRUE(world().load_scene_now("s")) << log.text();
    EXPECT_EQ(log.errors(), 0u) << log.text();
    EXPECT_EQ(log.warnings(), 1u) << log.text();
    // The place has the same form as for errors, with "warning:" put between the path and the
    // message.
    EXPECT_TRUE(log.contains("s.json:4:6: $.objects[0].components[0].texture: warning: texture \"nope\"",
                             engine::LogLevel::warning))
        << log.text();
    auto* p = world().find("a")->get_component<LoadErrProbe>();
    // The reference counts as set although no file was found, and it has to be before asset() is
    // followed on the next line.
    ASSERT_TRUE(p->texture);
    EXPECT_TRUE(p->texture.asset()->placeholder);
    // The reference keeps the name that was asked for, not one belonging to the placeholder.
    EXPECT_EQ(p->texture.name(), "nope");
}

TEST_F(ContentErrorsTest, SceneNamesThatAreNotPlainNamesOrAreUnknownAreErrors) {
    // A real scene "s", so that "s.json" is refused for the form of the name and not because there
    // is nothing like it.
    content_.scene("s", R"({"objects": []})");
    content_.file("x.json", R"({"objects": []})");  // what "../x" would reach from scenes/
    // Gives "a/b" a real file as well, so a loader that simply joined the name to the folder would
    // find it and fail the test.
    content_.file("scenes/a/b.json", R"({"objects": []})");
    make_world();
    // The first four are not plain names. "nope" is a plain one without a file, and it must end in
    // the same kind of error.
    for (const char* name : {"../x", "a/b", "", "s.json", "nope"}) {
        SCOPED_TRACE(name);
        // Made anew for each name, so the single error expected below belongs to this load.
        engine::LogCapture log;
        EXPECT_FALSE(world().load_scene_now(name));
        // Fatal on failure, because the next check reads the first log line.
        ASSERT_EQ(log.errors(), 1u) << log.text();
        // Named by the folder it was looked for in.
        EXPECT_EQ(log.lines()[0].text.rfind(content_.root().generic_string() + "/scenes: ", 0), 0u)
            << log.text();
        // The quotes belong to the text looked for, so even the empty name has to appear, as a
        // pair of quotes.
        EXPECT_TRUE(log.contains("\"" + std::string(name) + "\"", engine::LogLevel::error)) << log.text();
        // The query must agree with the load: a name that cannot be loaded does not exist, even
        // where a file lies behind it.
        EXPECT_FALSE(world().scene_exists(name));
    }
}

}  // namespace
