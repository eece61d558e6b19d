// Input scripts: a script either parses into events in frame order or is refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const auto script = heli::parse_input_script(std::string(fuzz::as_text(data, size)), "fuzz.json", errors);
    if (!script) {
        FUZZ_CHECK(!errors.empty(), "a refusal without a message");
        return 0;
    }
    for (std::size_t i = 1; i < script->events.size(); ++i)
        FUZZ_CHECK(script->events[i - 1].frame <= script->events[i].frame, "events out of frame order");
    return 0;
}
