#pragma once

// Under the sanitizers every source step costs about a hundred times as much
// as in a release build, on perhaps two cores. A test that needs a computation
// slow beside its own steps takes a tenth of the sources there, or fewer:
// still far slower than those steps, and its commands end within the test's
// waits.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The Windows build draws the wave field with its portable kernels, about
// twice as slow as SLEEF's, and its tests run under Wine, where a window's
// start costs seconds more: a test that waits for a field to be finished
// takes the smaller count there too.
#if defined(_WIN32)
inline constexpr bool kPortableField = true;
#else
inline constexpr bool kPortableField = false;
#endif
