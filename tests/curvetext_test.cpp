#include "curvetext/curvetext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demonstration_settings.hpp"
#include "fpu_fixture.hpp"
#include "platform/exceptions.hpp"
#include "gtest_extra.hpp"

namespace {

using interference::TInterferenceCurve;
using interference::TWaveInput;

using CurveTextTest = FloatingPointEnvironmentTest;

bool sameInput(const TWaveInput& a, const TWaveInput& b) {
  return a.SourceCount == b.SourceCount && a.WaveLength == b.WaveLength && a.ScreenDistance == b.ScreenDistance &&
         a.SourceSpacing == b.SourceSpacing && a.ScreenStep == b.ScreenStep;
}

TEST_F(CurveTextTest, ReadsTheFiveInputsInFieldOrder) {
  EXPECT_TRUE(sameInput(curvetext::parseWaveInput({"4", "0,25", "100", "1", "0,125"}, U','), kGrating));
  EXPECT_TRUE(sameInput(curvetext::parseWaveInput({"2", ".75", "1", "3.3", ".01"}, U'.'), kTwoSources));
  EXPECT_EQ(curvetext::parseWaveInput({"4", "1E-400", "100", "1", "0,125"}, U',').WaveLength, 0.0);

  // The first bad text in field order is reported; a length beyond the double
  // range stops the reading before the texts after it.
  EXPECT_THROW_MSG(curvetext::parseWaveInput({"", "x", "100", "1", "0,125"}, U','), platform::EConvertError,
                   "'' ist kein gültiger Integerwert");
  EXPECT_THROW_MSG(curvetext::parseWaveInput({"4", "0,25", "0.1", "x", "0,125"}, U','), platform::EConvertError,
                   "'0.1' ist kein gültiger Gleitkommawert");
  EXPECT_THROW(curvetext::parseWaveInput({"4", "1E400", "x", "1", "0,125"}, U','), platform::EOverflow);
}

TEST_F(CurveTextTest, ShortestTextReadsBackToTheSameDouble) {
  EXPECT_EQ(curvetext::shortestText(1e-5), "1e-05");
  EXPECT_EQ(curvetext::shortestText(57.75), "57.75");
  EXPECT_EQ(curvetext::shortestText(-0.0), "-0");
  EXPECT_EQ(curvetext::shortestText(0x1.fe4b8e91ca632p+1), "3.986680813967518");
}

// The demonstrations' tables are pinned in the command-line tool's tests.
TEST_F(CurveTextTest, MaximaTableText) {
  TInterferenceCurve flatTop{};
  flatTop.Amplitude[1] = 1;
  flatTop.Amplitude[2] = 1;
  flatTop.Amplitude[3] = 0.5;
  flatTop.GraphHeight = 2;
  flatTop.GraphWidth = 640 * 0.5;
  EXPECT_EQ(curvetext::maximaTable({4, 1, 1, 4, 0.5}, flatTop),
            "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n1\t0.5\t1\t0.25\n"
            "# Hauptmaxima nach der Gitterformel\n# " +
                analysis::hintText({analysis::Hint::Aliased, 0, 0, 0.0625, 0.5}, ".") + "\n"
            "m\tX_exakt\tX_Kleinwinkel\n"
            "0\t0\t0\n1\t0.25819888974716115\t0.25\n2\t0.5773502691896257\t0.5\n"
            "3\t1.1338934190276817\t0.75\n");
  // Two sources add the exact section; its orders stop at the graph width as well.
  // Its one maximum at 0.5 is far from each of the formula's.
  EXPECT_EQ(curvetext::maximaTable({2, 1, 100, 4, 0.5}, flatTop),
            "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n1\t0.5\t1\t0.25\n"
            "# Hauptmaxima nach der Gitterformel\n# " +
                analysis::hintText({analysis::Hint::NearField, 3, 112.889, 0, 0.5}, ".") +
                "\nm\tX_exakt\tX_Kleinwinkel\n"
            "0\t0\t0\n1\t25.81988897471611\t25\n2\t57.735026918962575\t50\n"
            "3\t113.38934190276817\t75\n"
            "# Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tX\n"
            "0\t0\n1\t25.824729750118713\n2\t57.74368652357878\n3\t113.39926303615408\n");
  const TWaveInput nothing{4, -0.25, 100, 1, 0};
  EXPECT_EQ(curvetext::maximaTable(nothing, interference::ComputeCurve(nothing)),
            "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n"
            "# Hauptmaxima nach der Gitterformel\nm\tX_exakt\tX_Kleinwinkel\n");

  // The window's table lists the same rows.
  const curvetext::MaximaTables tables = curvetext::maximaTables(kGrating, interference::ComputeCurve(kGrating));
  std::vector<int> points;
  for (const curvetext::CurveMaximum& maximum : tables.curve) points.push_back(maximum.k);
  EXPECT_EQ(points, (std::vector<int>{0, 73, 129, 207, 290, 358, 462, 587}));
  EXPECT_EQ(tables.curve[6].x, 57.75);
  EXPECT_EQ(tables.curve[6].intensity, 1);
  ASSERT_EQ(tables.grating.size(), 3u);
}

TEST_F(CurveTextTest, ValuesTextHeadsTheTableWithOneLinePerField) {
  const curvetext::FieldTexts fields{{"4", "0,25", "10\n0", "1", "0,125\r"}, "3,98668081396752", "80"};
  EXPECT_EQ(curvetext::describe(fields),
            (std::vector<std::string>{"gerade Anzahl der Quellen: 4", "Wellenlänge: 0,25",
                                      "Abstand Schirm-Quellen: 10 0", "Entfernung benachbarter Quellen: 1",
                                      "Schrittweite auf dem Schirm: 0,125 ", "Graphikhöhe: 3,98668081396752",
                                      "Graphikbreite: 80"}));
  const TInterferenceCurve curve = interference::ComputeCurve(kGrating);
  const std::string text = curvetext::valuesText(fields, kGrating, curve);
  const std::string table = curvetext::curveTable(interference::screenPositions(kGrating.ScreenStep), curve);
  ASSERT_TRUE(text.ends_with(table));
  EXPECT_EQ(text.substr(0, text.size() - table.size()),
            "# Interferenzen von Kreiswellen\n# gerade Anzahl der Quellen: 4\n# Wellenlänge: 0,25\n"
            "# Abstand Schirm-Quellen: 10 0\n# Entfernung benachbarter Quellen: 1\n"
            "# Schrittweite auf dem Schirm: 0,125 \n# Graphikhöhe: 3,98668081396752\n# Graphikbreite: 80\n");
  EXPECT_TRUE(table.starts_with("k\tX\tAmplitude\tHoehe\tIntensitaet\n0\t0\t"));
  EXPECT_TRUE(table.ends_with("\n638\t79.75\t" + curvetext::shortestText(curve.Amplitude[638]) + "\t" +
                              std::to_string(static_cast<int>(curve.Height[638])) + "\t" +
                              curvetext::shortestText(analysis::relativeIntensity(curve.Amplitude[638],
                                                                                   curve.GraphHeight)) +
                              "\n"));
}

}  // namespace
