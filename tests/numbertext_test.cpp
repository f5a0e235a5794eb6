#include "numbertext/numbertext.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "environment_variable.hpp"
#include "fpu_fixture.hpp"
#include "gtest_extra.hpp"
#include "exact/fpu.hpp"
#include "interference/interference.hpp"
#include "numbertext/utf8.hpp"
#include "platform/exceptions.hpp"
#include "platform/locale_numbers.hpp"

namespace {

using numbertext::fixedNumber;
using numbertext::formatNumber;
using numbertext::parseDecimal;
using numbertext::parseInteger;
using numbertext::readoutNumber;

// ---------------------------------------------------------------- integers

TEST(ParseInteger, AcceptsDecimalAndHexadecimalForms) {
  struct Row {
    std::string input;
    std::int32_t expected;
  };
  const std::vector<Row> rows = {
      {"4", 4},
      {"   4", 4},
      {"+17", 17},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"00000000002147483647", 2147483647},
      {"$FF", 255},
      {"$ff", 255},
      {"x1A", 26},
      {"X1a", 26},
      {"0x10", 16},
      {"0X10", 16},
      {"  -$10", -16},
      {"+0x7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<std::int32_t>::min()},
      {"-$80000000", std::numeric_limits<std::int32_t>::min()},
      {"-$FFFFFFFF", 1},
      {"$000000000001", 1},  // leading zeros are not significant digits
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(parseInteger(row.input), row.expected);
  }
}

TEST(ParseInteger, RejectsWithTheTextQuotedByteForByte) {
  const std::vector<std::string> rows = {
      "",           " ",          "-",           "+",          "4 ",
      " 4 ",        "\t4",        "4\t",         "+-4",        "- 4",
      "2147483648", "-2147483649", "99999999999999999999",     "$",
      "0x",         "x",          "-$",          "$123456789", "$G",
      "0x1 ",       "1.0",        "1,0",         "1e3",        "0$1",
      "$$1",        "4\xC2\xA0",  "١",
  };
  for (const std::string& input : rows) {
    SCOPED_TRACE(input);
    EXPECT_THROW_MSG(parseInteger(input), platform::EConvertError, "'" + input + "' ist kein gültiger Integerwert");
  }
}

// ---------------------------------------------------------------- decimals

struct DecimalRow {
  std::string input;
  char32_t separator;
  long double expected;
};

TEST(ParseDecimal, ReadsTheSyntaxWithEitherSeparator) {
  const std::vector<DecimalRow> rows = {
      {"0,25", U',', 25.0L / 100.0L},
      {"0,125", U',', 125.0L / 1000.0L},
      {"  100  ", U',', 100.0L},
      {"-3,5", U',', -3.5L},
      {"+3,5", U',', 3.5L},
      {"3.5", U'.', 3.5L},
      {",", U',', 0.0L},
      {"-,", U',', -0.0L},
      {",5", U',', 0.5L},
      {"7,", U',', 7.0L},
      {"1E", U',', 1.0L},
      {"1e+", U',', 1.0L},
      {"1,5E3", U',', 1500.0L},
      {"15e-1", U',', 1.5L},
      {"2E+2 ", U',', 200.0L},
      {"0,000", U',', 0.0L},
      {"1E0000000003", U',', 1000.0L},
      {"6\u066B4", U'\u066B', 0xc.ccccccccccccccdp-1L},  // 64 / 10 in the extended format
  };
  for (const DecimalRow& row : rows) {
    SCOPED_TRACE(row.input);
    const auto value = static_cast<long double>(parseDecimal(row.input, row.separator));
    EXPECT_EQ(value, row.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected));
  }
}

// Each digit and each power of ten is a separate extended rounding; a
// correctly rounding reader gives other values for these texts.
TEST(ParseDecimal, RoundsStepByStepInExtendedPrecision) {
  const std::vector<DecimalRow> rows = {
      // 22 digits: the correctly rounded value ends in ...35.
      {"9812415868344978690736", U',', 0x84fba804f68d2634p+10L},
      {"5E125", U',', 0xbd176620a501fbffp+354L},
      {"0,08E128", U',', 0xbd176620a501fc00p+358L},
      {"1E4000", U',', 0xd1ba8323fe558c62p+13224L},
      {"1E500", U',', 0xf9b2ff649b8695d7p+1597L},
      {"1E-400", U',', 0x95fe7e07c91efafap-1392L},
      // 10^200 read as 201 fraction digits, so n = -4918 - 201 = -5119.
      {",1" + std::string(200, '0') + "E-4918", U',', 0xad20f3b49645151ep-16404L},
      // The single factors are the extended values nearest their powers.
      {"1E27", U',', 1e27L},
      {"1E28", U',', 0x8.13f3978f8940984p+90L},
      {"1E32", U',', 0x9.dc5ada82b70b59ep+103L},
      {"1E512", U',', 0xe.319a0aea60e91c7p+1697L},
      {"1E4608", U',', 0xa.e3511626ed559fp+15304L},
  };
  for (const DecimalRow& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(parseDecimal(row.input, row.separator), row.expected);
  }
  // What the caller stores: 5E125 keeps the correctly rounded double,
  // 0,08E128 lands one unit above it.
  EXPECT_EQ(exact::fpu::store(parseDecimal("5E125", U',')), 0x1.7a2ecc414a03fp+417);
  EXPECT_EQ(exact::fpu::store(parseDecimal("0,08E128", U',')), 0x1.7a2ecc414a040p+421);
}

TEST(ParseDecimal, VanishesFromFiveThousandOneHundredTwentyPlaces) {
  // 10^200 * 10^-5120 would be a normal extended number; the reader gives 0.
  EXPECT_EQ(parseDecimal(",1" + std::string(200, '0') + "E-4919", U','), 0.0L);
  EXPECT_EQ(parseDecimal("," + std::string(5119, '0') + "1", U','), 0.0L);
  // Too small for extended on the way, but no error.
  EXPECT_EQ(parseDecimal("1E-4999", U','), 0.0L);
  EXPECT_GT(parseDecimal("1E-4940", U','), 0.0L);
}

TEST(ParseDecimal, RejectsWithTheTextQuotedByteForByte) {
  const std::vector<std::pair<std::string, char32_t>> rows = {
      {"", U','},
      {"   ", U','},
      {"-", U','},
      {"+", U','},
      {"E5", U','},
      {"-e5", U','},
      {"0.25", U','},  // the other separator
      {"0,25", U'.'},
      {"1,2,3", U','},
      {"1E5000", U','},  // a fourth digit after reaching 500
      {"1E5009", U','},
      {"1E-5000", U','},  // the rule alone: read on, the value would underflow to 0
      {"1E4999", U','},  // overflows the extended range
      {"1E500000", U','},
      {std::string(4933, '9'), U','},  // the digits alone overflow
      {"\t1", U','},
      {"1\t", U','},
      {"1 2", U','},
      {"1 E5", U','},
      {"1E5,", U','},
      {"1E+-5", U','},
      {"--1", U','},
      {"inf", U','},
      {"NAN", U','},
      {"0x10", U','},
      {"1\xC2\xA0", U','},
      {"6\xD9", U'\u066B'},  // half a separator
  };
  for (const auto& [input, separator] : rows) {
    SCOPED_TRACE(input);
    EXPECT_THROW_MSG(parseDecimal(input, separator), platform::EConvertError,
                     "'" + input + "' ist kein gültiger Gleitkommawert");
  }
}

class ConversionEnvironment : public FloatingPointEnvironmentTest {};

TEST_F(ConversionEnvironment, LeavesControlWordAndFlagsAsFound) {
  // A caller with a double-precision, round-down control word and one flag raised.
#ifdef __x86_64__  // the x87's precision, on x86 only
  const std::uint16_t unusual = 0x067F;
  __asm__ volatile("fldcw %0" : : "m"(unusual));
#endif
  std::fesetround(FE_DOWNWARD);
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);

  EXPECT_EQ(parseDecimal("1E-400", U','), 0x95fe7e07c91efafap-1392L);  // underflow, inexact
  EXPECT_EQ(parseDecimal("0,1", U','), 1.0L / 10.0L);                   // needs nearest
  EXPECT_THROW(parseDecimal("1E4999", U','), platform::EConvertError);  // overflow
  EXPECT_EQ(formatNumber(std::numeric_limits<long double>::signaling_NaN(), U','), "NAN");
  EXPECT_EQ(formatNumber(1.0L / 3.0L, U','), "0,333333333333333");  // inexact

#ifdef __x86_64__
  EXPECT_EQ(exact::fpu::controlWord(), unusual);
#endif
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
}

// ---------------------------------------------------------------- display

struct DisplayRow {
  long double value;
  std::string expected;
};

TEST(FormatNumber, WritesPlainOrScientificNotation) {
  const std::vector<DisplayRow> rows = {
      {80.0L, "80"},
      {6.4L, "6,4"},
      {1.0L / 8.0L, "0,125"},
      {1e-5L, "1E-5"},
      {1e15L, "1E15"},
      {1e20L, "1E20"},
      {-2.5e-7L, "-2,5E-7"},
      {1e-4L, "0,0001"},
      {0.00012345L, "0,00012345"},
      {123456789012345.0L, "123456789012345"},
      {100.0L, "100"},
      {-0.5L, "-0,5"},
      {1.0L / 3.0L, "0,333333333333333"},
      {2.0L / 3.0L, "0,666666666666667"},
      {1234567890123456.0L, "1,23456789012346E15"},
      {1e100L, "1E100"},
      {-1.5e-300L, "-1,5E-300"},
      {1e4000L, "1E4000"},
      // The largest and the smallest extended number, written so that a long
      // double of another format holds them too.
      {0xf.fffffffffffffffp+16380L, "1,18973149535723E4932"},
      {0x1p-16445L, "3,64519953188247E-4951"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {std::numeric_limits<long double>::infinity(), "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  for (const DisplayRow& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(formatNumber(row.value, U','), row.expected);
  }
  EXPECT_EQ(formatNumber(6.4L, U'.'), "6.4");
  EXPECT_EQ(formatNumber(-2.5e-7L, U'.'), "-2.5E-7");
  EXPECT_EQ(formatNumber(6.4L, U'\u066B'), "6\u066B4");
}

// What the readouts show, under a comma and under a point.
TEST(ReadoutNumber, SixSignificantDigitsAndPowersOfTenInSuperscript) {
  struct Row {
    double value;
    const char* comma;
    const char* point;
  };
  const Row rows[] = {
      {25.8000000000001, "25,8", "25.8"},
      {4.19999999999999, "4,2", "4.2"},
      {31.875, "31,875", "31.875"},
      {3.98668081396752, "3,98668", "3.98668"},
      {1.68817721670215e-5, "1,68818·10⁻⁵", "1.68818·10⁻⁵"},
      {151000, "151000", "151000"},
      {1.51e5, "151000", "151000"},
      {999999.4, "999999", "999999"},
      {999999.5, "1·10⁶", "1·10⁶"},  // the carry moves it out of plain notation
      {1234567, "1,23457·10⁶", "1.23457·10⁶"},
      {1e-4, "0,0001", "0.0001"},
      {0.000123456789, "0,000123457", "0.000123457"},
      {9.99999e-5, "9,99999·10⁻⁵", "9.99999·10⁻⁵"},
      {-2.5e-7, "-2,5·10⁻⁷", "-2.5·10⁻⁷"},
      {1e-300, "1·10⁻³⁰⁰", "1·10⁻³⁰⁰"},
      {1.7976931348623157e308, "1,79769·10³⁰⁸", "1.79769·10³⁰⁸"},
      {100, "100", "100"},
      {0.5, "0,5", "0.5"},
      {2.5000005, "2,5", "2.5"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {std::numeric_limits<double>::infinity(), "INF", "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF", "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.comma);
    EXPECT_EQ(readoutNumber(row.value, U','), row.comma);
    EXPECT_EQ(readoutNumber(row.value, U'.'), row.point);
  }
  EXPECT_EQ(readoutNumber(6.4, U'\u066B'), "6\u066B4");

  EXPECT_EQ(fixedNumber(1, 3, U','), "1,000");
  EXPECT_EQ(fixedNumber(0.99951, 3, U'.'), "1.000");
  EXPECT_EQ(fixedNumber(2.0625, 3, U','), "2,062");  // exactly halfway: to even
  EXPECT_EQ(fixedNumber(-0.0004, 3, U','), "0,000");
  EXPECT_EQ(fixedNumber(-1.5, 1, U','), "-1,5");
  EXPECT_EQ(fixedNumber(2.5, 0, U','), "2");
  EXPECT_EQ(fixedNumber(1e300, 3, U'.').size(), 305u);
  EXPECT_EQ(fixedNumber(std::numeric_limits<double>::quiet_NaN(), 3, U','), "NAN");
}

// First exactly to 18 digits (ties to even), then to 15 by the 16th digit.
TEST(FormatNumber, RoundsToEighteenThenFifteenDigits) {
  const std::vector<DisplayRow> rows = {
      // ...345|499|5 is a tie at 18 digits, even goes up to ...345|500, so the
      // 16th digit becomes 5 and rounds up; ...345|498|5 stays at 498.
      {1234567890123454995.0L, "1,23456789012346E18"},
      {1234567890123454985.0L, "1,23456789012345E18"},
      // ...345|4999 carries into the 16th digit at 18 digits and then rounds
      // up, where one rounding to 15 digits would stay at ...345.
      {1234567890123454999.0L, "1,23456789012346E18"},
      {1234567890123454994.0L, "1,23456789012345E18"},
      // A carry that adds a digit and moves the value into the next notation.
      {999999999999999.5L, "1E15"},
      {9.999999999999995L, "10"},
      {-99999999999999.95L, "-100000000000000"},
      {0.000099999999999999996L, "0,0001"},
      {9999999999999999.0L, "1E16"},
  };
  for (const DisplayRow& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(formatNumber(row.value, U','), row.expected);
  }
  // Just below ...345|5 exactly: the 18-digit rounding makes it ...3455|00.
  const long double belowHalf = std::nextafter(1.234567890123455L, 0.0L);
  EXPECT_EQ(formatNumber(belowHalf, U','), "1,23456789012346");
}

// ---------------------------------------------------------------- locale

class CLocale : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CLocale, ResultsDoNotDependOnTheProcessLocale) {
  const auto results = [] {
    std::vector<std::string> texts;
    for (const char* input : {"0,25", " 6,4 ", "-1,5E-7", "5E125", "1E4000"}) {
      texts.push_back(formatNumber(parseDecimal(input, U','), U','));
      texts.push_back(formatNumber(parseDecimal(input, U','), U'.'));
    }
    texts.push_back(std::to_string(parseInteger("-$10")));
    EXPECT_THROW_MSG(parseDecimal("0.25", U','), platform::EConvertError, "'0.25' ist kein gültiger Gleitkommawert");
    return texts;
  };
  const std::vector<std::string> inC = results();
  // The POSIX name, then Windows' two ways of naming it.
  const auto setGerman = [] {
    for (const char* name : {"de_DE.UTF-8", "de-DE", "German_Germany.1252"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) return true;
    }
    return false;
  };
  if (!setGerman()) GTEST_SKIP() << "no German locale is installed";
  EXPECT_EQ(results(), inC);
}

// Sets the three locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        environment_variable::set(kNames[i], saved_[i]->c_str());
      } else {
        environment_variable::unset(kNames[i]);
      }
    }
  }
  static void set(const char* lcAll, const char* lcNumeric, const char* lang) {
    const char* values[] = {lcAll, lcNumeric, lang};
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (values[i]) {
        environment_variable::set(kNames[i], values[i]);
      } else {
        environment_variable::unset(kNames[i]);
      }
    }
  }
  static bool germanInstalled() { return !platform::decimalSymbol("de_DE.UTF-8").empty(); }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, FallsBackToThePointWhenNothingIsReadable) {
  struct Row {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
  };
  for (const Row& row : {Row{nullptr, nullptr, nullptr}, Row{"", "", ""}, Row{nullptr, nullptr, "C"},
                         Row{"C.UTF-8", nullptr, nullptr}, Row{"xx_NOWHERE.UTF-8", nullptr, nullptr}}) {
    SCOPED_TRACE(row.lcAll ? row.lcAll : "(unset)");
    set(row.lcAll, row.lcNumeric, row.lang);
    // With nothing set, the system's default: "C" on Linux, the regional
    // settings on Windows.
    const auto unset = [](const char* value) { return value == nullptr || *value == '\0'; };
    const bool nothingSet = unset(row.lcAll) && unset(row.lcNumeric) && unset(row.lang);
    const char32_t expected = nothingSet ? numbertext::utf8::decodeFirst(platform::userDecimalSymbol()) : U'.';
    EXPECT_EQ(numbertext::systemDecimalSeparator(), expected);
  }
}

TEST_F(LocaleEnvironment, ReadsTheVariablesInPosixOrder) {
  if (!germanInstalled()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  const std::string processLocale = std::setlocale(LC_NUMERIC, nullptr);

  set("de_DE.UTF-8", "C", "C");
  EXPECT_EQ(numbertext::systemDecimalSeparator(), U',');
  set("", "de_DE.UTF-8", "C");
  EXPECT_EQ(numbertext::systemDecimalSeparator(), U',');
  set(nullptr, nullptr, "de_DE.UTF-8");
  EXPECT_EQ(numbertext::systemDecimalSeparator(), U',');
  set("C", "de_DE.UTF-8", "de_DE.UTF-8");
  EXPECT_EQ(numbertext::systemDecimalSeparator(), U'.');

  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), processLocale);
}

TEST(Utf8, DecodesOnlyWellFormedFirstCharacters) {
  struct Row {
    std::string input;
    char32_t expected;
  };
  const std::vector<Row> rows = {
      {",", U','},           {"\xD9\xAB" "1", U'\u066B'}, {"\xE2\x80\xA4", U'\u2024'},
      {"\xF0\x9F\x98\x80", U'\U0001F600'}, {"", 0},       {"\xC0\xAC", 0},
      {"\xED\xA0\x80", 0},  {"\xD9", 0},                 {"\xD9" "1", 0},
      {"\x80", 0},          {"\xF8\x88\x80\x80\x80", 0}, {"\xF4\x90\x80\x80", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(numbertext::utf8::decodeFirst(row.input), row.expected);
  }
  for (const char32_t character : {U',', U'\u066B', U'\u2024', U'\U0001F600'}) {
    EXPECT_EQ(numbertext::utf8::decodeFirst(numbertext::utf8::encode(character)), character);
  }
  EXPECT_EQ(numbertext::utf8::encode(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(numbertext::utf8::encode(0x110000), "\xEF\xBF\xBD");
}

// ---------------------------------------------------------------- with the curve

TEST(NumberTextsWithTheCurve, ShowTheWindowsResultsAsTheUserSeesThem) {
  struct Row {
    const char* count;
    const char* waveLength;
    const char* screenDistance;
    const char* sourceSpacing;
    const char* screenStep;
    const char* graphHeight;
    const char* graphWidth;
  };
  const std::vector<Row> rows = {
      {"4", "0,25", "100", "1", "0,125", "3,98668081396752", "80"},
      {"2", "0,75", "1", "3,3", "0,01", "1,99999498825616", "6,4"},
      {"20", "0,7", "20", "0,1", "0,1", "19,9492185451856", "64"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.graphHeight);
    const interference::TWaveInput input{
        parseInteger(row.count),
        exact::fpu::store(parseDecimal(row.waveLength, U',')),
        exact::fpu::store(parseDecimal(row.screenDistance, U',')),
        exact::fpu::store(parseDecimal(row.sourceSpacing, U',')),
        exact::fpu::store(parseDecimal(row.screenStep, U',')),
    };
    const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
    EXPECT_EQ(formatNumber(curve.GraphHeight, U','), row.graphHeight);
    EXPECT_EQ(formatNumber(curve.GraphWidth, U','), row.graphWidth);
  }
}

}  // namespace
