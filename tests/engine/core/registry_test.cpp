// The class registry: every class describes cleanly, fields read their content types, named
// methods take their arguments, statics reset and trace, and bad registrations are reported.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/registry.h"
#include "support/world_fixture.h"

namespace {

// Kept small on purpose of the field test: an enum can be a registered field once EnumNames has a
// table for it.
enum class Mode { slow, fast };

}  // namespace

// A specialization has to stand in a namespace that encloses engine, so the unnamed namespace is
// closed before it and opened again after it.
template <>
struct engine::EnumNames<Mode> {
    // Pairs the text of each value with the value itself. A new enumerator needs a row here, or it
    // has no name to be read or printed by.
    static constexpr std::pair<std::string_view, Mode> values[] = {{"slow", Mode::slow},
                                                                   {"fast", Mode::fast}};
};

namespace {

// Covers the kinds of member that can be registered: a field with limits, an enum field, methods
// taking nothing, a float and a string, and statics of four types. The members last and said are
// left unregistered and only show that arguments arrived.
struct RegProbe : engine::Behaviour {
    int count = 0;
    float last = 0;
    std::string said;
    Mode mode = Mode::slow;
    // These initial values are what reset_statics has to bring back, so the test that changes them
    // compares with the same numbers.
    static inline int total = 7;
    static inline engine::Vector3 where{1, 2, 3};
    static inline bool flag = false;
    static inline float ratio = 0.5f;

    void Bump() { ++count; }
    void Set(float v) { last = v; }
    void Say(std::string s) { said = std::move(s); }
    static void describe(engine::ClassInfo<RegProbe>& c) {
        // The limits belong to the description, not to the member: C++ code can still assign a
        // count outside 0 to 10.
        c.field("count", &RegProbe::count, {.min = 0, .max = 10})
            .field("mode", &RegProbe::mode)
            .method("Bump", &RegProbe::Bump)
            .method("Set", &RegProbe::Set)
            .method("Say", &RegProbe::Say)
            .static_field("total", &RegProbe::total)
            .static_field("where", &RegProbe::where)
            .static_field("flag", &RegProbe::flag)
            .static_field("ratio", &RegProbe::ratio);
    }
};
ENGINE_REGISTER(RegProbe);

TEST(Registry, EveryRegisteredClassDescribesCleanly) {
    auto& registry = engine::ClassRegistry::instance();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
    for (const engine::ClassDesc* c : registry.classes()) {
        SCOPED_TRACE(c->name());
        // Finding a class by its name must lead back to the same description, which would fail if
        // another class had taken the name.
        EXPECT_EQ(registry.find(c->name()), c);
        const engine::Component& proto = c->prototype();
        // The text is not compared. Formatting the prototype's values just has to get through for
        // every field type in use.
        for (const auto& f : c->fields()) f->format(proto);  // every default value prints
    }
    // Neither class is registered in this file, so finding them shows that registrations made
    // elsewhere in the program arrive in the same registry.
    EXPECT_NE(registry.find("DemoSpin"), nullptr);
    EXPECT_NE(registry.find("Transform"), nullptr);
}

// Wrong on purpose, and therefore without ENGINE_REGISTER: in the shared registry its problems
// would fail the test that expects none.
struct Dup : engine::Behaviour {
    int a = 0;
    int type = 0;
    static void describe(engine::ClassInfo<Dup>& c) {
        c.field("a", &Dup::a).field("a", &Dup::a).field("type", &Dup::type);
    }
};

TEST(Registry, DuplicateAndReservedNamesAreReported) {
    // A registry of its own keeps the reported problems away from the shared instance.
    engine::ClassRegistry local;
    local.add<Dup>("Dup");
    local.add<Dup>("Dup");
    auto problems = local.problems();
    // Looks for a part of the text in any of the problems, so neither their order nor the rest of
    // the wording matters.
    auto has = [&](const std::string& needle) {
        for (const auto& p : problems)
            if (p.find(needle) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("duplicate field \"a\""));
    EXPECT_TRUE(has("\"type\" is reserved"));
    EXPECT_TRUE(has("\"Dup\" is registered twice"));
}

// The mask has to hold the bit of the callback DemoSpin overrides and lack the others; a bit set
// for an inherited empty callback would show up here.
TEST(Registry, CallbackMaskFollowsOverrides) {
    const engine::ClassDesc* spin = engine::ClassRegistry::instance().find("DemoSpin");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->callbacks() & engine::callback_bit(engine::Callback::frame));
    EXPECT_FALSE(spin->callbacks() & engine::callback_bit(engine::Callback::physics_step));
    EXPECT_FALSE(spin->callbacks() & engine::callback_bit(engine::Callback::gui));
}

// Adds a world for the tests that need live components or content; the plain Registry tests above
// do without one.
class RegistryWorldTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
    }
};

TEST_F(RegistryWorldTest, NamedMethodsTakeTheirArgumentKinds) {
    auto& p = world().create_object("p").add_component<RegProbe>();
    // Capturing starts after the component exists, so the text checked below comes from the calls
    // and not from the setup.
    engine::LogCapture log;
    EXPECT_TRUE(p.call_method("Bump"));
    EXPECT_TRUE(p.call_method("Set", 3));  // an int widens to a float
    EXPECT_TRUE(p.call_method("Say", std::string("hello")));
    // A string is not converted to a float: the call is refused with a false result and a log
    // entry, and last keeps the 3 from the call before.
    EXPECT_FALSE(p.call_method("Set", std::string("no")));
    EXPECT_FALSE(p.call_method("Missing"));
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.last, 3.0f);
    EXPECT_EQ(p.said, "hello");
    EXPECT_TRUE(log.contains("takes float")) << log.text();
    EXPECT_TRUE(log.contains("\"Missing\"")) << log.text();
}

TEST_F(RegistryWorldTest, StaticsResetAndTraceByQualifiedName) {
    auto& registry = engine::ClassRegistry::instance();
    // Every static gets a value other than its initial one, so the traced cells cannot be right by
    // accident and the reset has something to undo.
    RegProbe::total = 42;
    RegProbe::where = {4, 5, 6};
    RegProbe::flag = true;
    // A value without a finite decimal form pins the number of digits: it is traced as 0.333333.
    RegProbe::ratio = 1.0f / 3.0f;
    struct Case {
        const char* name;
        std::vector<std::string> suffixes;
        std::vector<std::string> cells;
    } cases[] = {
        {"RegProbe.total", {""}, {"42"}},
        {"RegProbe.where", {".x", ".y", ".z"}, {"4", "5", "6"}},
        {"RegProbe.flag", {""}, {"1"}},
        {"RegProbe.ratio", {""}, {"0.333333"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::StaticDesc* s = registry.find_static(c.name);
        ASSERT_NE(s, nullptr);
        // Suffixes and cells go together by position. A vector yields three of each, a scalar one
        // cell with an empty suffix, so its name is used as it is.
        EXPECT_EQ(s->trace_suffixes(), c.suffixes);
        std::vector<std::string> cells;
        s->trace_cells(cells);
        EXPECT_EQ(cells, c.cells);
    }
    EXPECT_EQ(registry.find_static("RegProbe.nothing"), nullptr);
    // Comes after the cells were read, because it puts the initial values back over the changed
    // ones.
    registry.reset_statics();
    EXPECT_EQ(RegProbe::total, 7);
    EXPECT_EQ(RegProbe::where, engine::Vector3(1, 2, 3));
    EXPECT_FALSE(RegProbe::flag);
}

}  // namespace

namespace {

struct RegRange : engine::Behaviour {
    float low = 0, high = 1;
    static void describe(engine::ClassInfo<RegRange>& c) {
        // The check returns an empty string for good values and the message otherwise. Equal
        // values are refused too, since the comparison is strict.
        c.field("low", &RegRange::low).field("high", &RegRange::high).validate([](const RegRange& r) {
            return r.low < r.high ? std::string() : "low must be below high";
        });
    }
};
ENGINE_REGISTER(RegRange);

// The template's 2 and 5 pass. The scene overrides only high with 1, which is the class's own
// default and would pass beside the default low of 0; it fails only when merged with the
// template's low of 2.
TEST_F(RegistryWorldTest, AClassCheckSeesTheValuesTakenTogetherAndIsReportedAtTheComponent) {
    content_.tmpl(
        "ranged",
        R"({"object": {"name": "ranged", "components": [{"type": "RegRange", "low": 2, "high": 5}]}})");
    // The line breaks and indentation inside this string are part of the test, since the expected
    // error position is counted in them.
    content_.scene("bad", R"({"objects": [
  {"template": "ranged", "components": [{"type": "RegRange", "high": 1}]}
]})");
    std::vector<engine::ContentError> errors;
    EXPECT_EQ(world().content().scene_content("bad", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The position 2:41 is the opening brace of the overriding component on the second line, so
    // the error leads to the scene's entry and not to the template. The path after it names the
    // same place inside the JSON.
    EXPECT_EQ(errors[0].format(), (content_.root() / "scenes/bad.json").generic_string() +
                                      ":2:41: $.objects[0].components[0]: low must be below high");
    errors.clear();
    // The template on its own is still good: the scene's failure must not spoil it.
    EXPECT_NE(world().content().template_content("ranged", errors), nullptr);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
