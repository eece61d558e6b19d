#include <ostream>

#include "game/environment/level_tools.h"

namespace KORVA {

int road_job_command(const std::filesystem::path&, const std::filesystem::path&, bool, std::ostream&,
                     std::ostream& err) {
    err << "heli road: not available in this build\n";
    return 1;
}

}  // namespace KORVA
