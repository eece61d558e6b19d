// The game's behaviours register themselves for content from their own files (ENGINE_REGISTER);
// this library is linked whole into every program and test so that none is dropped.
#include "engine/core/api.h"
