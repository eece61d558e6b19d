#include "game/combat/rockets.h"

namespace KORVA {

void apache_rockets::describe(engine::ClassInfo<apache_rockets>& c) {
    c.static_field("bullet_amount", &apache_rockets::bullet_amount)
        .static_field("default_amount", &apache_rockets::default_amount);
}
ENGINE_REGISTER(apache_rockets);

}  // namespace KORVA
