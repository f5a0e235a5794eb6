#pragma once

// The exact core of the computation: arithmetic in the x87 extended format
// with the conditions that end a command (fpu.hpp), the correctly rounded sine
// and cosine, one argument or a batch at a time, the instruction sets this
// processor offers (instruction_set.hpp, a read-only query), the token by
// which another thread follows and cancels a computation (control.hpp), and
// the one parallel loop over one pool of threads (parallel_for.hpp).
// No operating-system services and no Qt: those are platform/'s and ui/'s.
//
//   const exact::fpu::ScopedEnvironment environment;   // x87 at 64 bits, nearest
//   exact::fpu::store(0x1p1024L)          -> throws platform::EOverflow
//   exact::fpu::divide(1, 0)              -> throws platform::EZeroDivide
//   exact::fpu::sineCosine(0.5L)          -> {0x1.eaee8744b05efe88p-2L, 0x1.c1528065b7d4f9dcp-1L}
//   exact::fpu::sineCosineBatch(x, r, n)  -> r[i] == sineCosine(x[i]), bit for bit
//   exact::bestInstructionSet()           -> Avx512 on a processor with AVX-512F
//   exact::ComputeControl control;  control.cancel();
//                                         -> the computation it watches throws exact::ECancelled
//   exact::parallelFor(640, control, body)
//                                         -> body(item) for items 0 .. 639 on every core the process
//                                            may use; the lowest failing item's exception
#include "exact/control.hpp"
#include "exact/fpu.hpp"
#include "exact/instruction_set.hpp"
#include "exact/parallel_for.hpp"
