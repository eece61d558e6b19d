#include "game/aircraft/minimap.h"

namespace KORVA {

void Map_script::describe(engine::ClassInfo<Map_script>& c) {
    c.static_field("showMap", &Map_script::showMap);
}
ENGINE_REGISTER(Map_script);

}  // namespace KORVA
