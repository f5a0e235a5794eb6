#include "platform/exceptions.hpp"

namespace platform {

EZeroDivide::EZeroDivide() : Exception("Gleitkommadivision durch Null") {}
EInvalidOp::EInvalidOp() : Exception("Ungültige Gleitkommaoperation") {}
EOverflow::EOverflow() : Exception("Gleitkommaüberlauf") {}

}  // namespace platform
