// --trace-fields lists, resolved against the game's registered classes and statics.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "trace.h"

// Hands the input to Trace::parse as a field list, which must either explain its refusal or give a
// trace whose header opens with the frame and time columns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto trace = heli::Trace::parse(std::string(fuzz::as_text(data, size)), error);
    if (!trace) {
        FUZZ_CHECK(!error.empty(), "a refusal without a message");
        return 0;
    }
    FUZZ_CHECK(trace->header().starts_with("frame,time"), trace->header());
    return 0;
}
