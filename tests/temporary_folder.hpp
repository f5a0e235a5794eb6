#pragma once

// A folder of the test's own under the system's folder for temporary files,
// made with a name no other test or suite beside it uses, and removed with
// everything in it when the test ends. Two suites run at once never meet in
// it.
//
//   const TemporaryFolder folder;
//   folder.path() / "plot.png"   -> a file only this test writes

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    std::mt19937_64 names(random());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // create_directory makes the folder or says it was there: the first name
    // it makes is ours alone.
    for (;;) {
      path_ = base / ("kreiswellen-test-" + std::to_string(names()));
      if (std::filesystem::create_directory(path_)) return;
    }
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
