#include "game/combat/target_lock.h"

namespace KORVA {

void target_helfires::describe(engine::ClassInfo<target_helfires>& c) {
    c.static_field("screenPos", &target_helfires::screenPos)
        .static_field("mytargets", &target_helfires::mytargets)
        .static_field("target1", &target_helfires::target1)
        .static_field("target2", &target_helfires::target2)
        .static_field("target3", &target_helfires::target3)
        .static_field("locked", &target_helfires::locked)
        .static_field("targetPos", &target_helfires::targetPos)
        .static_field("tempLocked", &target_helfires::tempLocked)
        .static_field("cross_active", &target_helfires::cross_active);
}
ENGINE_REGISTER(target_helfires);

}  // namespace KORVA
