#pragma once

#include <exception>
#include <string>

namespace platform {

// Base of every failure the program reports to the user. what() is the German
// message in UTF-8, exactly as the error box shows it before the final period.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text that is no valid number. The message quotes the text byte for byte.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Floating-point division of a non-zero number by zero.
class EZeroDivide : public Exception {
 public:
  EZeroDivide();
};

// Invalid floating-point operation: 0/0, or rounding a value outside the
// 64-bit integer range.
class EInvalidOp : public Exception {
 public:
  EInvalidOp();
};

// A value beyond the double range, met when it is stored into a double.
class EOverflow : public Exception {
 public:
  EOverflow();
};

}  // namespace platform
