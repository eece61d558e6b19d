// A ray: an origin and a direction (normalised where it is used).
#pragma once

#include "engine/math/vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 point(float distance) const { return origin + direction.normalized() * distance; }
};

}  // namespace engine
