#include "numbertext/powers_of_ten.hpp"

#include <array>

namespace numbertext::powers {
namespace {

using exact::fpu::Extended;
using exact::fpu::fromBits;

// Each entry is the extended value nearest to its power (ties to even), as g++
// rounds the literal 1eNL, written as its bits so that every form of the
// extended format gets the same numbers; the tests compare them with the
// compiler's literals where long double is the x87 format. Up to 10^27 they
// are the powers themselves.
constexpr std::array<Extended, 32> kSmall = {
    fromBits(0x3FFF, 0x8000000000000000),  // 1e0
    fromBits(0x4002, 0xA000000000000000),  // 1e1
    fromBits(0x4005, 0xC800000000000000),  // 1e2
    fromBits(0x4008, 0xFA00000000000000),  // 1e3
    fromBits(0x400C, 0x9C40000000000000),  // 1e4
    fromBits(0x400F, 0xC350000000000000),  // 1e5
    fromBits(0x4012, 0xF424000000000000),  // 1e6
    fromBits(0x4016, 0x9896800000000000),  // 1e7
    fromBits(0x4019, 0xBEBC200000000000),  // 1e8
    fromBits(0x401C, 0xEE6B280000000000),  // 1e9
    fromBits(0x4020, 0x9502F90000000000),  // 1e10
    fromBits(0x4023, 0xBA43B74000000000),  // 1e11
    fromBits(0x4026, 0xE8D4A51000000000),  // 1e12
    fromBits(0x402A, 0x9184E72A00000000),  // 1e13
    fromBits(0x402D, 0xB5E620F480000000),  // 1e14
    fromBits(0x4030, 0xE35FA931A0000000),  // 1e15
    fromBits(0x4034, 0x8E1BC9BF04000000),  // 1e16
    fromBits(0x4037, 0xB1A2BC2EC5000000),  // 1e17
    fromBits(0x403A, 0xDE0B6B3A76400000),  // 1e18
    fromBits(0x403E, 0x8AC7230489E80000),  // 1e19
    fromBits(0x4041, 0xAD78EBC5AC620000),  // 1e20
    fromBits(0x4044, 0xD8D726B7177A8000),  // 1e21
    fromBits(0x4048, 0x878678326EAC9000),  // 1e22
    fromBits(0x404B, 0xA968163F0A57B400),  // 1e23
    fromBits(0x404E, 0xD3C21BCECCEDA100),  // 1e24
    fromBits(0x4052, 0x84595161401484A0),  // 1e25
    fromBits(0x4055, 0xA56FA5B99019A5C8),  // 1e26
    fromBits(0x4058, 0xCECB8F27F4200F3A),  // 1e27
    fromBits(0x405C, 0x813F3978F8940984),  // 1e28
    fromBits(0x405F, 0xA18F07D736B90BE5),  // 1e29
    fromBits(0x4062, 0xC9F2C9CD04674EDF),  // 1e30
    fromBits(0x4065, 0xFC6F7C4045812296),  // 1e31
};

constexpr std::array<Extended, 16> kMedium = {
    fromBits(0x3FFF, 0x8000000000000000),  // 1e0
    fromBits(0x4069, 0x9DC5ADA82B70B59E),  // 1e32
    fromBits(0x40D3, 0xC2781F49FFCFA6D5),  // 1e64
    fromBits(0x413D, 0xEFB3AB16C59B14A3),  // 1e96
    fromBits(0x41A8, 0x93BA47C980E98CE0),  // 1e128
    fromBits(0x4212, 0xB616A12B7FE617AA),  // 1e160
    fromBits(0x427C, 0xE070F78D3927556B),  // 1e192
    fromBits(0x42E7, 0x8A5296FFE33CC930),  // 1e224
    fromBits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 1e256
    fromBits(0x43BB, 0xD226FC195C6A2F8C),  // 1e288
    fromBits(0x4426, 0x81842F29F2CCE376),  // 1e320
    fromBits(0x4490, 0x9FA42700DB900AD2),  // 1e352
    fromBits(0x44FA, 0xC4C5E310AEF8AA17),  // 1e384
    fromBits(0x4564, 0xF28A9C07E9B09C59),  // 1e416
    fromBits(0x45CF, 0x957A4AE1EBF7F3D4),  // 1e448
    fromBits(0x4639, 0xB83ED8DC0795A262),  // 1e480
};

constexpr std::array<Extended, 10> kLarge = {
    fromBits(0x3FFF, 0x8000000000000000),  // 1e0
    fromBits(0x46A3, 0xE319A0AEA60E91C7),  // 1e512
    fromBits(0x4D48, 0xC976758681750C17),  // 1e1024
    fromBits(0x53ED, 0xB2B8353B3993A7E4),  // 1e1536
    fromBits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 1e2048
    fromBits(0x6137, 0x8CA554C020A1F0A6),  // 1e2560
    fromBits(0x67DB, 0xF9895D25D88B5A8B),  // 1e3072
    fromBits(0x6E80, 0xDD5DC8A2BF27F3F8),  // 1e3584
    fromBits(0x7525, 0xC46052028A20979B),  // 1e4096
    fromBits(0x7BCA, 0xAE3511626ED559F0),  // 1e4608
};

}  // namespace

Extended smallPowerOfTen(unsigned k) { return kSmall.at(k); }
Extended mediumPowerOfTen(unsigned m) { return kMedium.at(m); }
Extended largePowerOfTen(unsigned m) { return kLarge.at(m); }

}  // namespace numbertext::powers
