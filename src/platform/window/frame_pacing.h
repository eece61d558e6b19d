// How fast `heli play` draws. The game asks for its frame rate once, as its boot scene starts; a
// window run started at any other scene must hold the same rate, or the game runs as fast as the
// machine draws. Scripted runs (fixed frames) are not paced: they go as fast as they can.
#pragma once

#include <chrono>
#include <optional>

namespace platform {

// The frame rate the game's boot scene sets.
inline constexpr int kGameFrameRate = 25;

// Frames per second a window run holds to: the game's target frame rate when it has set one (a
// rate above 0), else the rate its boot scene would have set.
constexpr int window_frame_rate(int target_frame_rate) {
    return target_frame_rate > 0 ? target_frame_rate : kGameFrameRate;
}

// How long a window frame lasts, from its start to the next one's; none for scripted runs.
inline std::optional<std::chrono::duration<double>> frame_interval(bool scripted, int target_frame_rate) {
    if (scripted) return std::nullopt;
    return std::chrono::duration<double>(1.0 / window_frame_rate(target_frame_rate));
}

}  // namespace platform
