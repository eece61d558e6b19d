#include <ostream>

#include "game/environment/level_tools.h"

namespace KORVA {

int path_job_command(const std::filesystem::path&, const std::filesystem::path&, bool, std::ostream&,
                     std::ostream& err) {
    err << "heli path: not available in this build\n";
    return 1;
}

}  // namespace KORVA
