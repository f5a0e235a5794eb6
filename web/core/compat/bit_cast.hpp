#pragma once

// std::bit_cast where the C++ library has none (emscripten 3.1.6's libc++),
// through the compiler's own builtin, which is what a library's is.
//
//   std::bit_cast<std::uint64_t>(1.0) -> 0x3FF0000000000000

#include <bit>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {

template <typename To, typename From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
