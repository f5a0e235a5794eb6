#pragma once

#include <gtest/gtest.h>

#include <cfenv>

// Saves the floating-point environment before each test and puts it back
// afterwards, so a test that provokes a condition cannot leak it into the next.
class FloatingPointEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override { std::fegetenv(&saved_); }
  void TearDown() override { std::fesetenv(&saved_); }

 private:
  std::fenv_t saved_;
};
