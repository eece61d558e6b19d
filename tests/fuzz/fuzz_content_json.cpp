// Content JSON parser: whatever it accepts, nlohmann-json reads as the same value, and whatever it
// refuses comes with a message naming the file.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/json_source.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    engine::content::ContentError error;
    const auto doc = engine::content::parse_json(text, "fuzz.json", &error);
    if (!doc) {
        FUZZ_CHECK(!error.message.empty(), "a refusal without a message");
        FUZZ_CHECK(error.format().starts_with("fuzz.json"), error.format());
        return 0;
    }
    FUZZ_CHECK(doc->position("$").line >= 1, "the root has no position");
    const nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
    FUZZ_CHECK(!reference.is_discarded(), "accepted what nlohmann-json refuses");
    FUZZ_CHECK(reference == doc->root(),
               "read as " + doc->root().dump() + ", nlohmann-json reads " + reference.dump());
    return 0;
}
