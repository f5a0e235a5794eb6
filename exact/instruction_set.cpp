#include "exact/instruction_set.hpp"

namespace exact {

bool supports(InstructionSet set) {
  switch (set) {
    case InstructionSet::Plain:
      return true;
#ifndef KREISWELLEN_PLAIN_KERNELS_ONLY
    case InstructionSet::Avx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case InstructionSet::Avx512:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx512f");
#endif
    default:
      return false;
  }
}

InstructionSet bestInstructionSet() {
  if (supports(InstructionSet::Avx512)) return InstructionSet::Avx512;
  if (supports(InstructionSet::Avx2)) return InstructionSet::Avx2;
  return InstructionSet::Plain;
}

const char* nameOf(InstructionSet set) {
  switch (set) {
    case InstructionSet::Avx512:
      return "AVX-512";
    case InstructionSet::Avx2:
      return "AVX2";
    case InstructionSet::Plain:
      break;
  }
  return "plain";
}

}  // namespace exact
