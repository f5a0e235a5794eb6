#pragma once

// Assertions GoogleTest lacks.
//
// EXPECT_THROW_MSG(statement, type, message): the statement throws an exception
// of `type` (or derived from it) whose what() is exactly `message`. A failure
// says which of the three went wrong: nothing thrown, another type, another text.
//   EXPECT_THROW_MSG(numbertext::parseInteger("x"), platform::EConvertError,
//                    "'x' ist kein gültiger Integerwert");

#include <gtest/gtest.h>

#include <exception>
#include <string_view>

namespace gtest_extra {

template <class Expected, class Statement>
::testing::AssertionResult throwsWithMessage(const Statement& statement, const char* statementText,
                                             const char* typeText, std::string_view message) {
  try {
    statement();
  } catch (const Expected& error) {
    if (error.what() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << statementText << "\nthrows " << typeText << " with the message\n  \""
                                         << error.what() << "\"\ninstead of\n  \"" << message << "\"";
  } catch (const std::exception& error) {
    return ::testing::AssertionFailure() << statementText << "\nthrows another type than " << typeText << ": \""
                                         << error.what() << "\"";
  } catch (...) {
    return ::testing::AssertionFailure() << statementText << "\nthrows something that is no std::exception";
  }
  return ::testing::AssertionFailure() << statementText << "\nthrows nothing; expected " << typeText << " \""
                                       << message << "\"";
}

}  // namespace gtest_extra

#define EXPECT_THROW_MSG(statement, type, message)                                                           \
  GTEST_ASSERT_(::gtest_extra::throwsWithMessage<type>([&] { statement; }, #statement, #type, message), \
                GTEST_NONFATAL_FAILURE_)
