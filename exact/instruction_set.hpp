#pragma once

// The vector instruction sets the numeric code has kernels for, and which of
// them this processor and system can run. The kernels live in source files of
// their own, compiled for their set; everything else stays on plain x86-64 and
// asks here before it calls one. This is a query only: which set the batch
// sine and cosine uses is fixed at start-up to the best one, and only the
// tests change it (exact/internal/sine_cosine_batch.hpp).
//
//   bestInstructionSet()        -> Avx512 on a processor with AVX-512F
//   supports(InstructionSet::Plain) -> true everywhere

namespace exact {

enum class InstructionSet { Plain, Avx2, Avx512 };

// The widest set this processor supports and this build has kernels for.
InstructionSet bestInstructionSet();

// Whether kernels of `set` may run here: Plain always, the others when the
// processor has them (AVX2 together with FMA; AVX-512F) and the build has them.
bool supports(InstructionSet set);

// "plain", "AVX2", "AVX-512".
const char* nameOf(InstructionSet set);

}  // namespace exact
