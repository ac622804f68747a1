/*
 * Computes repeatable noise by hashing the corners of a lattice cell, blending them smoothly and
 * summing ever finer layers.
 */
#include "noise.h"

#include "prng.h"

#include <cmath>

namespace veltrane::startup::generators {
namespace {

double Smooth(double t) { return t * t * (3 - 2 * t); }

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 is never
// reached.
double UnitOf(std::uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace

double ValueNoise::Lattice(double x, double y, std::uint64_t seed) const {
    // Floor, unlike a cast, also works below zero: -0.3 falls in cell -1 with fraction 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = std::int64_t(fx);
    const auto iy = std::int64_t(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double v00 = UnitOf(Hash(ix, iy, seed));
    const double v10 = UnitOf(Hash(ix + 1, iy, seed));
    const double v01 = UnitOf(Hash(ix, iy + 1, seed));
    const double v11 = UnitOf(Hash(ix + 1, iy + 1, seed));
    const double bottom = v00 + (v10 - v00) * tx;
    const double top = v01 + (v11 - v01) * tx;
    return bottom + (top - bottom) * ty;
}

double ValueNoise::Fractal(double x, double y, double cell, int octaves) const {
    double sum = 0;
    double weight = 1;
    double total = 0;
    double scale = 1 / cell;
    for (int octave = 0; octave < octaves; ++octave) {
        // A separate seed per octave keeps the layers from repeating one lattice at different
        // scales.
        sum += weight * Lattice(x * scale, y * scale, seed_ + std::uint64_t(octave) * 0x632be59bd9b4e019ull);
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    // Four octaves weigh 1.875 together; dividing by that restores the [0, 1) range and needs at
    // least one octave.
    return sum / total;
}

}  // namespace veltrane::startup::generators
