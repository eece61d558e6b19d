// The per-mission completion rules, Complete_mission_0 .. Complete_mission_41.
#pragma once

namespace KORVA {

// Complete_mission_<mission>.complete; a flag that stays false for a number outside 0..41.
bool& complete_flag(int mission);

}  // namespace KORVA
