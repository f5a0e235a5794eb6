// The Windows build writes no SVG drawing: it says so and leaves no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_run.hpp"
#include "temporary_folder.hpp"

namespace {

TEST(CliWorksheet, SvgIsRefusedWithItsReason) {
  const TemporaryFolder folder;
  const std::filesystem::path svg = folder.path() / "blatt.svg";
  const cli_run::Result result = cli_run::runCli({"--arbeitsblatt", svg.string(), "4", "0,25", "100", "1", "0,125"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("keine SVG-Zeichnungen"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(svg));
}

}  // namespace
