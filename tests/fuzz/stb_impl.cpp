// stb_image and stb_vorbis compiled with the fuzzer's instrumentation, in place of Debian's libstb,
// so that the picture and Vorbis decoders are covered and checked like our own code.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <stb_vorbis.h>
