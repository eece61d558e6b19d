// Deterministic random numbers (PCG32), seeded per world so that scripted runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next_u32();
    // [0, 1]
    float value();
    // [min, max] for floats; [min, max) for ints (min when max <= min).
    float range(float min, float max);
    int range(int min, int max);

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
