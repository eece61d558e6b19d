// Everything of the animation service that game code uses.
#pragma once

#include "engine/anim/anim_service.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
