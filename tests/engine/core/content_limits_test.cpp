// What one file may expand to: copies of templates are inlined, so chains and fans of templates are
// refused past the library's limits with a message naming the templates, quickly and without the
// memory or the recursion the expansion would take.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "support/world_fixture.h"

namespace {

using engine::ContentLibrary;

// Templates are numbered from t0, the one the scene copies, and template k refers to t(k + 1).
std::string name_of(int k) { return "t" + std::to_string(k); }

// An object `levels` deep whose innermost object is `inner` (JSON text of an object).
std::string nested(int levels, const std::string& inner) {
    // Wraps from the inside out, one object around the text per round. With 60 levels the inner
    // object sits at level 61, and with 0 it comes back unchanged.
    std::string s = inner;
    for (int i = 0; i < levels; ++i) s = R"({"name": "n", "children": [)" + s + "]}";
    return s;
}

// A family of templates generated by a function, with the template that must report the limit.
// Writing them out by hand would take up to 400 files.
struct Case {
    const char* what;
    // Files t0 to t(templates - 1) are written, so the chain ends in a template that copies
    // nothing.
    int templates;
    // Template k's object, given the name of template k + 1 (empty for the last).
    std::function<std::string(int k, const std::string& next)> object;
    // The report belongs to the file holding the copy that goes too far, not to the scene and not
    // to the template being copied.
    const char* refused_in;  // the template file that reports the limit; null when all compile
    const char* says;
};

// A root with n copies of the same template side by side, so the object count multiplies at each
// step while the depth grows by one.
std::string copies(int n, const std::string& next) {
    std::string list;
    // The separator goes before each entry but the first, as JSON allows no trailing comma.
    for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::string(R"({"template": ")") + next + "\"}";
    return R"({"name": "fan", "children": [)" + list + "]}";
}

// The scene counts as the first of the 32 files. Going down, s and t0 to t30 fill the limit and
// t31 would be the 33rd, so the copy of it written in t30 is refused. In the fan the objects are
// counted from the leaf up: t7 holds 1, t6 holds 11, then 111, 1111 and 11111 for t3. Nine copies
// of t3 and its own root bring t2 to exactly 100000, and the tenth goes past it.
const Case kCases[] = {
    {"a chain of copies, each a child of the one before", 400,
     [](int, const std::string& next) {
         return next.empty() ? R"({"name": "leaf"})" : nested(1, R"({"template": ")" + next + "\"}");
     },
     "t30", "templates nest more than 32 deep here (s > t0 > t1 > ... (27 more) > t29 > t30 > t31)"},
    {"a chain of copies, each the root of the one before", 400,
     [](int k, const std::string& next) {
         // Here the copy is the root itself under a new name, so the objects get no deeper. The
         // limit has to count templates, not levels.
         return next.empty() ? R"({"name": "leaf"})"
                             : R"({"template": ")" + next + R"(", "name": ")" + name_of(k) + "\"}";
     },
     "t30", "templates nest more than 32 deep here"},
    {"the longest chain allowed: the scene and 31 templates", 31,
     [](int, const std::string& next) {
         // The scene and t0 to t30 make exactly 32, which must still compile. Together with the
         // first case this pins the limit from both sides.
         return next.empty() ? R"({"name": "leaf"})" : nested(1, R"({"template": ")" + next + "\"}");
     },
     nullptr, ""},
    {"eight templates of ten copies each", 8,
     [](int, const std::string& next) { return next.empty() ? R"({"name": "leaf"})" : copies(10, next); },
     "t2",
     "a copy of template \"t3\" (11111 objects, 5 levels) makes this template hold more than 100000 objects"},
    {"deep templates nested in deep templates", 6,
     [](int, const std::string& next) {
         // Each template adds 60 levels before the next begins: t0 fills 1 to 60, t3 ends at 240,
         // and t4 would reach from 241 to 300, crossing 256 inside itself.
         return nested(60, next.empty() ? R"({"name": "leaf"})" : R"({"template": ")" + next + "\"}");
     },
     "t4", "objects nest deeper than 256 levels here (s > t0 > t1 > t2 > t3 > t4)"},
};

TEST(ContentLimits, ExpansionsPastTheLimitsAreRefusedNamingTheTemplates) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        test::ScratchContent files;
        for (int k = 0; k < c.templates; ++k)
            files.tmpl(name_of(k),
                       R"({"object": )" + c.object(k, k + 1 < c.templates ? name_of(k + 1) : "") + "}");
        files.scene("s", R"({"objects": [{"template": "t0"}]})");
        ContentLibrary library(files.root());
        std::vector<engine::ContentError> errors;
        const engine::CompiledContent* scene = library.scene_content("s", errors);
        std::string all;
        for (const auto& e : errors) all += e.format() + "\n";
        // Cases meant to compile end here, with content and without a single report.
        if (!c.refused_in) {
            ASSERT_NE(scene, nullptr) << all;
            EXPECT_TRUE(errors.empty()) << all;
            continue;
        }
        EXPECT_EQ(scene, nullptr);
        const std::string file =
            (files.root() / "templates" / (std::string(c.refused_in) + ".json")).generic_string();
        int refusals = 0;
        for (const auto& e : errors)
            if (e.message.find(c.says) != std::string::npos) {
                ++refusals;
                // The file is compared on its own, since the message names several templates and
                // would not show which one reported.
                EXPECT_EQ(e.file, file) << all;
            }
        // The limit is reported where it is first passed, and the templates above must not repeat
        // it.
        EXPECT_EQ(refusals, 1) << all;
        EXPECT_LT(errors.size(), 64u) << all;  // the templates above say they have errors, once each
    }
}

TEST(ContentLimits, UnreadableEntriesAreListedAsProblemsAndTheRestStillListed) {
    test::ScratchContent files;
    files.scene("good", R"({"objects": []})");
    files.tmpl("fine", R"({"object": {"name": "fine"}})");
    namespace fs = std::filesystem;
    // A link to itself. The two below point at each other, so none of the three ever leads to a
    // file.
    fs::create_symlink("loop.json", files.root() / "scenes" / "loop.json");
    fs::create_symlink("b.json", files.root() / "templates" / "a.json");
    fs::create_symlink("a.json", files.root() / "templates" / "b.json");
    ContentLibrary library(files.root());
    std::vector<engine::ContentError> problems;
    // Both listings add to the same vector, scenes first, which is why problems[0] is the scene's
    // link.
    EXPECT_EQ(library.scene_names(&problems), std::vector<std::string>{"good"});
    EXPECT_EQ(library.template_names(&problems), std::vector<std::string>{"fine"});
    // One for loop.json and one each for a.json and b.json. Fatal on failure, because the entry is
    // read by index next.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].file, (files.root() / "scenes" / "loop.json").generic_string());
    // The words in brackets are the system's own text for the error ELOOP.
    EXPECT_EQ(problems[0].message, "cannot be read (Too many levels of symbolic links)");
    std::vector<engine::ContentError> errors;
    // Being left out of the listing is not enough: asking for the scene by name must fail with a
    // report too.
    EXPECT_EQ(library.scene_content("loop", errors), nullptr);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
