// Texture pictures: the window back end's decoder, with its size cap.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "platform/gl/image_decode.h"

// Runs the input through decode_image, which must either give a reason for refusing it or return a
// picture whose sides and pixel buffer agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::DecodedImage image;
    std::string error;
    if (!platform::decode_image(std::span<const unsigned char>(data, size), image, error)) {
        FUZZ_CHECK(!error.empty(), "a refusal without a message");
        return 0;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0 && image.width <= platform::max_image_side &&
                   image.height <= platform::max_image_side,
               std::to_string(image.width) + " x " + std::to_string(image.height));
    // Each pixel takes four entries, so a 3 x 2 picture needs 24. Casting the width first makes
    // the whole product std::size_t.
    FUZZ_CHECK(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4, "pixel count");
    return 0;
}
