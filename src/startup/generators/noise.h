#pragma once

#include <cstdint>

namespace veltrane::startup::generators {

// Smooth value noise over the world plane: lattice values from a hash, blended with a
// smoothstep, summed over octaves. Uses only + - * / and floor, so its values are the same
// on every IEEE platform.
class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed) : seed_(seed) {}

    // In [0, 1); `cell` is the lattice spacing of the first octave in world units.
    double Fractal(double x, double y, double cell, int octaves = 4) const;

private:
    double Lattice(double x, double y, std::uint64_t seed) const;
    std::uint64_t seed_;
};

}  // namespace veltrane::startup::generators
