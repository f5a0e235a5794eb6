#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace {

TEST(Exceptions, CarryTheFixedGermanMessages) {
  EXPECT_STREQ(platform::EZeroDivide().what(), "Gleitkommadivision durch Null");
  EXPECT_STREQ(platform::EInvalidOp().what(), "Ungültige Gleitkommaoperation");
  EXPECT_STREQ(platform::EOverflow().what(), "Gleitkommaüberlauf");
  EXPECT_STREQ(platform::EConvertError("'x' ist kein gültiger Integerwert").what(),
               "'x' ist kein gültiger Integerwert");
}

TEST(ErrorBox, PeriodOnlyAfterACharacterAbove46) {
  struct Row {
    std::string message;
    std::string text;
  };
  for (const Row& row : std::vector<Row>{{"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
                                         {"Wert ü", "Wert ü."},
                                         {"Zahl 5", "Zahl 5."},
                                         {"Frage?", "Frage?."},
                                         {"Ende -", "Ende -"},
                                         {"Zitat '", "Zitat '"},
                                         {"Fertig.", "Fertig."},
                                         {"Pfad/", "Pfad/."},
                                         {"", ""}}) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(platform::errorBoxText(row.message), row.text);
  }
}

}  // namespace
