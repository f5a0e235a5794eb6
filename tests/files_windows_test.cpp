// Saves on Windows: a file is replaced whole or kept, no temporary file is
// left, names in any script work, and the reason is the system's German text.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/files.hpp"
#include "platform/path_text.hpp"

namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own, so `entries()` counts what the saves left behind, and
// a stray temporary file shows up as one entry too many.
class WindowsSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart; the tick count separates runs
    // that get the same id.
    directory = fs::temp_directory_path() /
                (L"kreiswellen-save-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(::GetTickCount64()));
    fs::create_directories(directory);
  }
  void TearDown() override {
    // Windows' DeleteFile refuses a read-only file, and one test leaves one, so attributes are
    // reset before `remove_all`. Only the top level is visited.
    for (const auto& entry : fs::directory_iterator(directory)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(directory);
  }

  // Binary mode matters: text mode would turn "\r\n" into "\n" and hide a translated line end. A
  // file that cannot be opened reads as "".
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Hidden files count too, and a subdirectory counts as one entry; `{}` is the end iterator.
  std::ptrdiff_t entries() const { return std::distance(fs::directory_iterator(directory), {}); }

  fs::path directory;
};

TEST_F(WindowsSaves, AFileIsReplacedWholeWithItsAttributesAndNoTemporaryIsLeft) {
  const fs::path file = directory / L"werte.txt";
  std::ofstream(file, std::ios::binary) << "alt";
  // The hidden attribute serves as a marker: a newly created file lacks it unless the save carries
  // it over.
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  files::saveText("k\tX\n0\t0\n", file);
  EXPECT_EQ(contents(file), "k\tX\n0\t0\n");  // bytes, no "\r\n"
  EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  files::saveText("neu", directory / L"neu.txt");
  EXPECT_EQ(contents(directory / L"neu.txt"), "neu");
  // werte.txt and neu.txt; a leftover temporary would make it 3.
  EXPECT_EQ(entries(), 2);
}

// A batch that fails at its last step, after its files are in place, gives
// each its old content back: the replaced one, and the new name is gone.
TEST_F(WindowsSaves, ABatchThatFailsLateGivesEveryFileBack) {
  const fs::path file = directory / L"ersetzt.png";
  std::ofstream(file, std::ios::binary) << "alt";
  files::SaveBatch batch;
  batch.add("neu", file);
  batch.add("neu", directory / L"neu.png");
  EXPECT_THROW(batch.commit([] { throw files::ESaveError("-", "Standardausgabe"); }), files::ESaveError);
  EXPECT_EQ(contents(file), "alt");
  EXPECT_FALSE(fs::exists(directory / L"neu.png"));
  // Just ersetzt.png: neither the new name nor a set-aside copy remains.
  EXPECT_EQ(entries(), 1);
}

TEST_F(WindowsSaves, NamesInAnyScriptAreSavedAndShownAsTyped) {
  // Umlaut, Greek and Chinese together do not fit a Western code page, so a narrow conversion on
  // the way would lose characters.
  const std::string name = "Übung Δλ 干涉.png";
  const fs::path file = directory / platform::pathFromText(name);
  files::saveText("bild", file);
  EXPECT_EQ(contents(file), "bild");
  EXPECT_EQ(fs::directory_iterator(directory)->path().filename(), platform::pathFromText(name));
  EXPECT_EQ(platform::pathText(file.filename()), name);

  // The folder "fehlt" is never created, so this save has to fail.
  const fs::path missing = directory / platform::pathFromText("fehlt") / platform::pathFromText(name);
  try {
    files::saveText("x", missing);
    ADD_FAILURE() << "no error";
  } catch (const files::ESaveError& error) {
    EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
  }
}

TEST_F(WindowsSaves, AFailedSaveKeepsTheOldFileAndNamesTheReasonInGerman) {
  const fs::path file = directory / L"schreibgeschuetzt.txt";
  std::ofstream(file, std::ios::binary) << "alt";
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  struct Row {
    fs::path path;
    std::string reason;
  };
  // Wine's German texts; a German Windows words them in its own way.
  const Row rows[] = {
      {file, "Zugriff verweigert"},
      {directory / L"fehlt" / L"plot.png", "Pfad nicht gefunden"},
      {directory, "Zugriff verweigert"},
  };
  // The rows fail in three ways: a read-only target, a missing folder, and a directory as the
  // target.
  for (const Row& row : rows) {
    SCOPED_TRACE(platform::pathText(row.path));
    try {
      files::saveText("neu", row.path);
      ADD_FAILURE() << "no error";
    } catch (const files::ESaveError& error) {
      EXPECT_EQ(std::string(error.what()), "Die Datei „" + platform::pathText(row.path) +
                                               "“ kann nicht gespeichert werden: " + row.reason);
    }
  }
  EXPECT_EQ(contents(file), "alt");
  // After three failures there is still one entry: no temporary stayed, and "fehlt" was not
  // created.
  EXPECT_EQ(entries(), 1);
}

TEST_F(WindowsSaves, ADeviceIsWrittenToDirectly) {
  // NUL is the Windows null device, which discards what is written.
  files::saveText("nichts", L"NUL");
  EXPECT_EQ(entries(), 0);
}

}  // namespace
