// The "text" trace property: the string of a retained-UI text or of a 3D text, as one CSV cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/trace_properties.h"
#include "support/world_fixture.h"

namespace {

class TextTraceTest : public test::WorldTest {};

TEST_F(TextTraceTest, TheCellHoldsTheStringQuotedAsCsvWhereItMustBe) {
    // The objects cover a retained-UI text, a 3D text whose string holds both quotes and a comma,
    // and an object with no text.
    content_.scene("texts", R"({"objects": [
        {"name": "ui", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Text", "text": "SPD: 2 kts"}]},
        {"name": "mesh", "components": [{"type": "TextMesh", "text": "say \"1,200\""}]},
        {"name": "none"}]})");
    make_world();
    load("texts");
    const engine::TraceProperty* p = engine::find_trace_property("text");
    ASSERT_NE(p, nullptr);
    // A comma or a quote forces the cell into quotes, with inner quotes doubled; the plain string
    // stays bare. Without a text there is no cell, which differs from one empty cell.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"ui", {"SPD: 2 kts"}}, {"mesh", {"\"say \"\"1,200\"\"\""}}, {"none", {}}};
    for (const auto& [name, cells] : cases) {
        std::vector<std::string> got;
        p->cells(object(name), got);
        EXPECT_EQ(got, cells) << name;
    }
}

}  // namespace
