#include "game/missions/completion.h"

#include <array>

namespace KORVA {

bool& complete_flag(int mission) {
    static std::array<bool, 42> flags{};
    static bool outside = false;
    outside = false;
    return mission >= 0 && mission < 42 ? flags[static_cast<std::size_t>(mission)] : outside;
}

}  // namespace KORVA
