// Lesson files: written and read back unchanged, refused with the line named,
// and computed by the command-line tool as the values they hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.hpp"
#include "gtest_extra.hpp"
#include "lesson/lesson.hpp"

namespace {

using cli_run::Result;
using cli_run::runCli;

lesson::Lesson doubleSlit() {
  lesson::Lesson l;
  l.model = lesson::Model::Arrangement;
  l.separator = U',';
  l.unit = "mm";
  l.slitCount = "2";
  l.waveLength = "0,0005";
  l.screenDistance = "1000";
  l.slitSpacing = "0,1";
  l.screenStep = "0,05";
  l.slitWidth = "0,02";
  l.phaseStep = "0";
  l.pointCount = "1001";
  l.view = {{"ansicht.zeiger", "an"}, {"ansicht.farbe", "weiß"}};
  return l;
}

const std::string kDoubleSlitFile =
    "kreiswellen-aufbau 1\n"
    "modell=anordnung\n"
    "dezimaltrennzeichen=,\n"
    "einheit=mm\n"
    "spalte=2\n"
    "wellenlaenge=0,0005\n"
    "abstand=1000\n"
    "spaltabstand=0,1\n"
    "schrittweite=0,05\n"
    "spaltbreite=0,02\n"
    "phase=0\n"
    "punkte=1001\n"
    "ansicht.zeiger=an\n"
    "ansicht.farbe=weiß\n";

TEST(Lesson, WritesOneKeyPerLineAndReadsItBackUnchanged) {
  EXPECT_EQ(lesson::writeLesson(doubleSlit()), kDoubleSlitFile);
  lesson::Lesson row;
  row.separator = U'\u066B';  // the Arabic decimal separator
  row.unit = "µm";
  row.sourceCount = "4";
  row.waveLength = "0\u066B25";
  row.screenDistance = "100";
  row.sourceSpacing = "abc";  // as typed: the window reports it when it computes
  row.screenStep = " 0\u066B125";
  row.slitCount = "3";  // the other model's values are kept
  for (const lesson::Lesson& l : {doubleSlit(), row}) {
    EXPECT_EQ(lesson::readLesson(lesson::writeLesson(l)), l);
  }
}

TEST(Lesson, ReadsWhatAnEditorMayHaveMadeOfIt) {
  std::string crlf;
  for (const char c : kDoubleSlitFile) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string edited = "\xEF\xBB\xBF" + crlf + "\r\n# eine Bemerkung\r\nmitte=-2,5";
  lesson::Lesson expected = doubleSlit();
  expected.screenCentre = "-2,5";
  EXPECT_EQ(lesson::readLesson(edited), expected);
}

TEST(Lesson, ADamagedOrForeignFileNamesItsLine) {
  const std::string head = "kreiswellen-aufbau 1\nmodell=reihe\ndezimaltrennzeichen=,\n";
  const std::string row = "anzahl=4\nwellenlaenge=0,25\nabstand=100\nquellenabstand=1\nschrittweite=0,125\n";
  struct Row {
    std::string bytes;
    std::string message;
  };
  const Row rows[] = {
      {"", "Zeile 1: Die Datei ist leer und damit keine Aufbaudatei von kreiswellen."},
      {"\x89PNG\r\n\x1a\n",
       "Zeile 1: Das ist keine Aufbaudatei von kreiswellen; sie beginnt nicht mit „kreiswellen-aufbau 1“."},
      {"kreiswellen-aufbau 2\n" + row,
       "Zeile 1: Die Aufbaudatei hat die Version „2“; dieses Programm liest Version 1."},
      {head + "farbe=rot\n" + row, "Zeile 4: Unbekannter Schlüssel „farbe“."},
      {head + row + "anzahl=5\n", "Zeile 9: „anzahl“ steht schon in Zeile 4."},
      {head + "anzahl\n", "Zeile 4: Hier gehört eine Angabe „Schlüssel=Wert“ hin."},
      {head + "anzahl=4\xff\n", "Zeile 4: Die Zeile enthält kein gültiges UTF-8."},
      {head + "anzahl=4\t\n", "Zeile 4: Die Zeile enthält ein Steuerzeichen."},
      {head + "anzahl=4\r\r\n", "Zeile 4: Die Zeile enthält ein Steuerzeichen."},
      {head + std::string("anzahl=4\0\n", 10), "Zeile 4: Die Zeile enthält ein Steuerzeichen."},
      {"kreiswellen-aufbau 1\nmodell=gitter\n", "Zeile 2: Das Modell „gitter“ gibt es nicht, nur „reihe“ und „anordnung“."},
      {"kreiswellen-aufbau 1\nmodell=reihe\ndezimaltrennzeichen=5\n",
       "Zeile 3: „5“ kann kein Dezimaltrennzeichen sein."},
      {"kreiswellen-aufbau 1\nmodell=reihe\ndezimaltrennzeichen=,,\n",
       "Zeile 3: „,,“ kann kein Dezimaltrennzeichen sein."},
      {"kreiswellen-aufbau 1\n" + row, "Zeile 6: Die Angabe „modell“ fehlt."},
      {"kreiswellen-aufbau 1\nmodell=reihe\n" + row, "Zeile 7: Die Angabe „dezimaltrennzeichen“ fehlt."},
      {head + "anzahl=4\n", "Zeile 2: Zum Modell „reihe“ fehlt „wellenlaenge“."},
      {"kreiswellen-aufbau 1\nmodell=anordnung\ndezimaltrennzeichen=,\n" + row,
       "Zeile 2: Zum Modell „anordnung“ fehlt „spalte“."},
      {head + row + "ansicht.=1\n", "Zeile 9: Unbekannter Schlüssel „ansicht.“."},
      {std::string(lesson::kLargestFile + 1, '#'),
       "Die Datei ist größer als 1 MiB und damit keine Aufbaudatei von kreiswellen."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    EXPECT_THROW_MSG(lesson::readLesson(r.bytes), lesson::ELessonFile, r.message);
  }
  // The row itself, with a view option of a newer window, reads.
  EXPECT_NO_THROW(lesson::readLesson(head + row + "ansicht.neu-2=irgendwas=mit=Gleich\n"));
}

TEST(Lesson, WhatCannotBeReadBackIsNotWritten) {
  lesson::Lesson l = doubleSlit();
  l.unit = "m\nm";
  EXPECT_THROW_MSG(lesson::writeLesson(l), lesson::ELessonFile,
                   "Der Aufbau kann nicht gespeichert werden: „einheit“ enthält ein Steuerzeichen.");
  l = doubleSlit();
  l.slitSpacing.reset();
  EXPECT_THROW_MSG(lesson::writeLesson(l), lesson::ELessonFile,
                   "Der Aufbau kann nicht gespeichert werden: Zum Modell „anordnung“ fehlt „spaltabstand“.");
  l = doubleSlit();
  l.view.emplace_back("ansicht.zeiger", "aus");
  EXPECT_THROW_MSG(lesson::writeLesson(l), lesson::ELessonFile,
                   "Der Aufbau kann nicht gespeichert werden: Die Ansichtsangabe „ansicht.zeiger“ steht zweimal da.");
}

// A file of this test's own beside the test program, removed afterwards.
class LessonFile : public ::testing::Test {
 protected:
  void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  void TearDown() override { std::filesystem::remove(path); }
  std::filesystem::path path = std::filesystem::current_path() /
                               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".kwa");
};

TEST_F(LessonFile, TheToolComputesWhatTheFileHolds) {
  write(kDoubleSlitFile);
  const Result fromFile = runCli({"--aufbau", path.string(), "--tabelle"});
  const Result typed = runCli({"--anordnung", "--spaltbreite", "0,02", "--phase", "0", "--punkte", "1001", "--tabelle",
                               "2", "0,0005", "1000", "0,1", "0,05"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, typed.out);

  // The file's separator reads its values; -d only shows the results.
  write("kreiswellen-aufbau 1\nmodell=reihe\ndezimaltrennzeichen=.\nanzahl=4\nwellenlaenge=0.25\nabstand=100\n"
        "quellenabstand=1\nschrittweite=0.125\n");
  EXPECT_EQ(runCli({"--aufbau", path.string()}).out, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n");
}

TEST_F(LessonFile, ADamagedFileOrABadValueEndsWithItsMessage) {
  write("kreiswellen-aufbau 1\nmodell=anordnung\nspalte=2\n");
  Result result = runCli({"--aufbau", path.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Aufbaudatei „" + path.string() + "“, Zeile 3: Die Angabe „dezimaltrennzeichen“ fehlt.\n");

  write("kreiswellen-aufbau 1\nmodell=anordnung\ndezimaltrennzeichen=,\nspalte=0\nwellenlaenge=1\nabstand=1\n"
        "spaltabstand=1\nschrittweite=1\n");
  result = runCli({"--aufbau", path.string()});
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.err.starts_with("kreiswellen-cli: Die Anzahl der Spalte muss mindestens 1 sein, nicht 0.\n"));

  result = runCli({"--aufbau", (path.string() + ".fehlt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Die Aufbaudatei „" + path.string() + ".fehlt“ kann nicht gelesen werden.\n");

  EXPECT_EQ(runCli({"--aufbau", path.string(), "4", "1", "1", "1", "1"}).status, 2);
  EXPECT_EQ(runCli({"--aufbau", path.string(), "--anordnung"}).status, 2);
}

}  // namespace
