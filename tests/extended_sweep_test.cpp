// A short sweep of the software extended type against the x87: every
// operation on every kind of operand of extended_cases.hpp; the long run is
// extended_campaign.

#include <gtest/gtest.h>

#include "extended_cases.hpp"

namespace {

namespace cases = extended_cases;

TEST(ExtendedAgainstX87, EveryOperationOnEveryKindGivesTheSameBitsAndConditions) {
  constexpr int kPerKind = 4096;
  cases::Random random(34);
  for (const cases::Operation operation : cases::kOperations) {
    for (const cases::Kind kind : cases::kKinds) {
      SCOPED_TRACE(std::string(cases::name(operation)) + ", " + cases::name(kind));
      int differences = 0;
      for (int i = 0; i < kPerKind; ++i) {
        const cases::Operands x = cases::operands(kind, operation, random);
        const cases::Outcome got = cases::soft(operation, x.a, x.b);
        const cases::Outcome expected = cases::x87(operation, x.a, x.b);
        if (!(got == expected) && ++differences <= 3) {
          ADD_FAILURE() << std::hex << x.a.signExponent() << ":" << x.a.significand() << " and "
                        << x.b.signExponent() << ":" << x.b.significand() << " give " << got.high << ":"
                        << got.low << ", the x87 " << expected.high << ":" << expected.low;
        }
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

}  // namespace
