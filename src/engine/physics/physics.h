// Everything game code uses of the physics service: bodies, colliders, wheels, joints, ray casts
// and layers (see each header for units and rules).
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
