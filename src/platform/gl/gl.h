// The OpenGL 3.3 core API as the window back ends use it. Mesa's libGL exports the core entry points,
// so the prototypes are linked directly.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
