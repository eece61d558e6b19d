#include "game/aircraft/tiltrotor.h"

namespace KORVA {

void v22_paka::describe(engine::ClassInfo<v22_paka>& c) {
    c.static_field("current_mode", &v22_paka::current_mode)
        .static_field("hodnota", &v22_paka::hodnota)
        .static_field("touched", &v22_paka::touched);
}
ENGINE_REGISTER(v22_paka);

void Rotor_angle::describe(engine::ClassInfo<Rotor_angle>& c) {
    c.static_field("angle_value", &Rotor_angle::angle_value);
}
ENGINE_REGISTER(Rotor_angle);

}  // namespace KORVA
