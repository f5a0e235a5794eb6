#pragma once

// The vector phases against the x87 code: the blocks of inputs that probe the
// lanes, one kind after another, shared by the unit test's short sweep, the
// long campaign run by hand (phase_lanes_campaign) and the fuzz target. A
// block is one point (X, Z) and one wavelength with up to 64 source positions,
// as the step calls the lanes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "demonstration_settings.hpp"
#include "interference/internal/phase.hpp"
#include "interference/internal/phase_lanes.hpp"
#include "exact/fpu.hpp"

namespace phase_lanes_reference {

using exact::fpu::Extended;

inline constexpr std::size_t kBlock = 64;

struct Block {
  double X = 0;
  double Z = 0;
  double lambda = 1;
  double Q[kBlock] = {};
  std::size_t count = kBlock;
};

// Bitwise equality of the 80 bits, so that -0 and +0 differ.
inline bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// The x87 argument, or nothing where the x87 code raises an error.
inline bool reference(const Block& block, std::size_t c, Extended& argument) {
  try {
    argument = interference::detail::argumentOf(
        interference::detail::phaseDegrees(block.X, block.Q[c], block.Z, block.lambda));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

enum class Kind {
  Curve,          // screen points, sources and settings as users enter them
  LogUniform,     // every operand log-uniform over 2^-100 to 2^100, either sign
  Moderate,       // the same over 2^-20 to 2^20
  WholeWaves,     // r within a few double spacings of a whole number of wavelengths
  Ties,           // exact ties of X - Q and of Z^2 at 64 bits, X = Q, D = 0
  RootMidpoints,  // square roots within 2^-25 spacings of a rounding midpoint
  WholeDegrees,   // phi within 2^-30 of a whole number of degrees
};
inline constexpr Kind kKinds[] = {Kind::Curve, Kind::LogUniform,    Kind::Moderate,    Kind::WholeWaves,
                                  Kind::Ties,  Kind::RootMidpoints, Kind::WholeDegrees};

inline const char* name(Kind kind) {
  switch (kind) {
    case Kind::Curve: return "curve";
    case Kind::LogUniform: return "log-uniform";
    case Kind::Moderate: return "moderate";
    case Kind::WholeWaves: return "whole waves";
    case Kind::Ties: return "ties";
    case Kind::RootMidpoints: return "root midpoints";
    case Kind::WholeDegrees: return "whole degrees";
  }
  return "?";
}

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t bits() { return engine_(); }
  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
  std::int64_t integer(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
  }
  bool coin() { return (engine_() & 1) != 0; }
  double sign() { return coin() ? 1 : -1; }
  // |v| log-uniform over 2^low to 2^high with a random significand and sign.
  double logUniform(int low, int high) {
    return sign() * std::ldexp(uniform(1, 2), static_cast<int>(integer(low, high - 1)));
  }

 private:
  std::mt19937_64 engine_;
};

inline double nudge(double x, int steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, INFINITY);
  for (; steps < 0; ++steps) x = std::nextafter(x, -INFINITY);
  return x;
}

// A block of the kind, with fresh random numbers.
inline Block block(Kind kind, Random& random) {
  Block b;
  switch (kind) {
    case Kind::Curve: {
      b.lambda = std::exp(random.uniform(std::log(0.01), std::log(10.0)));
      b.Z = random.coin() ? 0 : random.uniform(0, 1000);
      const double dx = std::exp(random.uniform(std::log(1e-4), std::log(1.0)));
      b.X = dx * static_cast<double>(random.integer(0, 639));
      const double d = std::exp(random.uniform(std::log(1e-3), std::log(10.0)));
      const std::int64_t first = random.integer(0, 100000);
      const double side = random.sign();
      for (std::size_t c = 0; c < kBlock; ++c) b.Q[c] = side * (static_cast<double>(first + static_cast<std::int64_t>(c)) + 0.5) * d;
      break;
    }
    case Kind::LogUniform:
    case Kind::Moderate: {
      const int range = kind == Kind::LogUniform ? 100 : 20;
      b.lambda = random.logUniform(-range, range);
      b.X = random.integer(0, 7) == 0 ? 0 : random.logUniform(-range, range);
      b.Z = random.integer(0, 7) == 0 ? 0 : random.logUniform(-range, range);
      for (double& q : b.Q) q = random.integer(0, 15) == 0 ? 0 : random.logUniform(-range, range);
      break;
    }
    case Kind::WholeWaves: {
      b.lambda = random.logUniform(-10, 10);
      b.Z = random.coin() ? 0 : std::ldexp(std::fabs(b.lambda), -static_cast<int>(random.integer(20, 40)));
      b.X = 0;
      for (double& q : b.Q) {
        const double waves = static_cast<double>(random.integer(1, std::int64_t{1} << random.integer(1, 40)));
        q = nudge(waves * b.lambda * random.sign(), static_cast<int>(random.integer(-8, 8)));
      }
      break;
    }
    case Kind::Ties: {
      const int scale = static_cast<int>(random.integer(-40, 10));
      b.lambda = random.logUniform(-10, 10);
      // An odd Z of 33 bits in [2^32, 2^32.5): Z^2 has 65 bits, the last one
      // set, a tie at 64 bits.
      const std::int64_t odd = random.integer(std::int64_t{1} << 31, 3037000499) * 2 + 1;
      b.Z = random.coin() ? 0 : std::ldexp(static_cast<double>(odd), scale - 32);
      // X of 53 bits down to 2^s and Q's lowest bit at 2^(s-12): X - Q has
      // 65 bits when it keeps X's binade, a tie again.
      const double mantissa = static_cast<double>((random.bits() >> 11) | (std::uint64_t{1} << 52) | 1);
      b.X = std::ldexp(mantissa, scale - 52);
      for (double& q : b.Q) {
        switch (random.integer(0, 2)) {
          case 0: q = b.X; break;
          case 1: q = std::ldexp(static_cast<double>(random.integer(0, 1 << 20) * 2 + 1), scale - 64); break;
          default: q = b.X - std::ldexp(static_cast<double>(random.integer(0, 1 << 20) * 2 + 1), scale - 12); break;
        }
      }
      break;
    }
    case Kind::RootMidpoints: {
      // With offset^2 = T and Z^2 = 2^128: S = 2^128 + T has the root
      // c - delta / 2c for c = 2^64 + m, m odd (a midpoint between extended
      // numbers, spaced 2 there), m^2 = k 2^65 + delta and T = 2^65 (m + k):
      // within delta / 2^66 spacings of the midpoint. All scaled by 2^s.
      const int scale = static_cast<int>(random.integer(-90, -20));
      b.lambda = random.logUniform(-30, 30);
      b.Z = std::ldexp(1.0, 64 + scale);
      b.X = 0;
      for (double& q : b.Q) {
        const std::int64_t k = random.integer(1, std::int64_t{1} << 16);
        auto m = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(k) * 0x1p65L));
        if (m % 2 == 0) m += random.coin() ? 1 : -1;
        const long double T = 0x1p65L * static_cast<long double>(m + k);
        q = random.sign() * std::ldexp(static_cast<double>(std::sqrt(T)), scale);
      }
      break;
    }
    case Kind::WholeDegrees: {
      b.lambda = random.logUniform(-10, 10);
      b.X = 0;
      b.Z = 0;
      for (double& q : b.Q) {
        const double degrees = static_cast<double>(random.integer(0, 359)) + random.sign() *
                                                                                 std::ldexp(random.uniform(1, 2), -static_cast<int>(random.integer(30, 60)));
        const double waves = static_cast<double>(random.integer(0, 1 << 20));
        q = random.sign() * (waves + degrees / 360) * std::fabs(b.lambda);
      }
      break;
    }
  }
  return b;
}

// Every block of the curves of the given settings: each screen point with the
// sources of each half in turn, at most 64 to a block, as the step forms them.
inline std::vector<Block> curveBlocks(std::initializer_list<interference::TWaveInput> inputs) {
  namespace fpu = exact::fpu;
  std::vector<Block> blocks;
  const fpu::ScopedEnvironment environment;
  for (const interference::TWaveInput& input : inputs) {
    const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
    const std::int64_t half = interference::sourcesPerHalf(input.SourceCount);
    for (int i = 0; i < positions.Count; ++i) {
      for (const double step : {input.SourceSpacing, -input.SourceSpacing}) {
        double Q = fpu::store(fpu::Extended{step} / 2);
        Block b;
        b.X = positions.X[i];
        b.Z = input.ScreenDistance;
        b.lambda = input.WaveLength;
        b.count = 0;
        for (std::int64_t j = 0; j < half; ++j) {
          b.Q[b.count++] = Q;
          Q = fpu::store(fpu::Extended{Q} + step);
          if (b.count == kBlock || j + 1 == half) {
            // The lanes past the count repeat the first source (the kernel
            // takes whole vectors).
            for (std::size_t c = b.count; c < kBlock; ++c) b.Q[c] = b.Q[0];
            blocks.push_back(b);
            b.count = 0;
          }
        }
      }
    }
  }
  return blocks;
}

// Those of the three demonstration settings.
inline std::vector<Block> demonstrationBlocks() { return curveBlocks({kGrating, kTwoSources, kSlit}); }

// The row lanes: a few points, one to a lane, taking the sources one after
// another, each lane with its own sums.
inline constexpr std::size_t kRow = interference::detail::kRowWidth;
inline constexpr std::size_t kRowSources = kBlock - kRow + 1;

struct Row {
  double X[kRow] = {};
  double Z = 0;
  double lambda = 1;
  double Q[kRowSources] = {};
  double Sx[kRow] = {};
  double Sy[kRow] = {};
};

// The row of a block: its first kRow positions become the points, and its
// point and its other positions the sources, so that the pairs of the block's
// kind (X = Q, ties of X - Q, whole waves, root midpoints) meet in the lanes
// (the phase depends on X - Q only through its square). The sums start at 0,
// as a curve's, or at random values up to 2^31, the most sources a sum adds.
inline Row rowOf(const Block& b, Random& random) {
  Row row;
  row.Z = b.Z;
  row.lambda = b.lambda;
  for (std::size_t p = 0; p < kRow; ++p) row.X[p] = b.Q[p];
  row.Q[0] = b.X;
  for (std::size_t c = 1; c < kRowSources; ++c) row.Q[c] = b.Q[kRow + c - 1];
  if (random.coin()) {
    for (std::size_t p = 0; p < kRow; ++p) {
      row.Sx[p] = random.logUniform(-30, 31);
      row.Sy[p] = random.logUniform(-30, 31);
    }
  }
  return row;
}

// The phasor of the x87 code, as the step forms it.
inline exact::fpu::SineCosine phasorOf(double X, double Q, double Z, double lambda) {
  return exact::fpu::sineCosine(interference::detail::argumentOf(interference::detail::phaseDegrees(X, Q, Z, lambda)));
}

// One addition of the x87 code's sum: to 64 bits, then stored to double.
inline double addedAsX87(double S, Extended c) { return static_cast<double>(S + c); }

// An extended number as its exact pair, the double nearest it first.
inline void split(Extended v, double& high, double& low) {
  high = static_cast<double>(v);
  low = static_cast<double>(v - high);
}

// A sum S + c, c an extended number of at most 1 as a sine or cosine, whose
// exact value lies within a few 64-bit spacings of a midpoint between doubles,
// on one, or on a 64-bit tie, where rounding twice differs from rounding once;
// now and then an edge: S = 0, S = -c, c = +-1, c tiny.
inline void sumCase(Random& random, double& S, Extended& c) {
  const int E = static_cast<int>(random.integer(-30, 30));
  S = random.sign() * std::ldexp(random.uniform(1, 1.75), E);
  const long double u = std::ldexp(1.0L, E - 52);
  const long double magnitude = std::ldexp(static_cast<long double>(random.uniform(1, 2)),
                                           static_cast<int>(random.integer(std::max(-40, E - 50), std::min(0, E + 1))) - 1);
  const int cExponent = std::ilogb(magnitude);
  long double value = (std::floor(magnitude / u) + 0.5L) * u;
  value += static_cast<long double>(random.integer(-4, 4)) * std::ldexp(1.0L, E - 64);
  value += static_cast<long double>(random.integer(-3, 3)) * std::ldexp(1.0L, cExponent - 63);
  c = std::min(value, 1.0L) * random.sign();
  switch (random.integer(0, 31)) {
    case 0: S = 0; break;
    case 1: S = -static_cast<double>(c); break;
    case 2: c = random.sign(); break;
    case 3: c = std::ldexp(static_cast<long double>(random.uniform(1, 2)), -300) * random.sign(); break;
    default: break;
  }
}

}  // namespace phase_lanes_reference
