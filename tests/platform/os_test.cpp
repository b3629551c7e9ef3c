// The operating system's part: replacing a file whole, private folders, the program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> obsah(const fs::path& soubor) {
  std::ifstream f(soubor, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Os : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the tests at once, each in a folder of its own.
    slozka_ = fs::path(::testing::TempDir()) /
              (std::string("platform_os_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(slozka_);
    fs::create_directories(slozka_);
  }
  void TearDown() override { fs::remove_all(slozka_); }
  fs::path slozka_;
};

// Every byte value goes through unchanged, line ends included.
TEST_F(Os, ReplaceFileMakesAndReplacesWholeFiles) {
  const fs::path soubor = slozka_ / "TARVIK.DAT";
  std::vector<unsigned char> prvni(256);
  for (int i = 0; i < 256; ++i) prvni[i] = static_cast<unsigned char>(i);
  ASSERT_TRUE(replace_file(soubor, prvni));
  EXPECT_EQ(obsah(soubor), prvni);
  const std::vector<unsigned char> druhy{'\n', '\r', 0, 26};
  ASSERT_TRUE(replace_file(soubor, druhy)) << "a second save must replace the first";
  EXPECT_EQ(obsah(soubor), druhy);
  ASSERT_TRUE(replace_file(soubor, {}));
  EXPECT_EQ(fs::file_size(soubor), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()), 1)
      << "a temporary file was left beside the file";
}

TEST_F(Os, ReplaceFileReportsFailureAndLeavesWhatWasThere) {
  const std::vector<unsigned char> bajty{1, 2, 3};
  EXPECT_FALSE(replace_file(slozka_ / "missing" / "TARVIK.DAT", bajty));
  EXPECT_FALSE(fs::exists(slozka_ / "missing"));

  const fs::path slozka_misto_souboru = slozka_ / "TARVIK.DAT";
  fs::create_directories(slozka_misto_souboru / "inside");
  EXPECT_FALSE(replace_file(slozka_misto_souboru, bajty));
  EXPECT_TRUE(fs::is_directory(slozka_misto_souboru / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(slozka_), fs::directory_iterator()), 1)
      << "the temporary file of a failed replacement was left behind";
}

TEST_F(Os, PrivateFoldersAreNewAndTheOwnersOnly) {
  const fs::path a = make_private_folder(slozka_, "probe-");
  const fs::path b = make_private_folder(slozka_, "probe-");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), slozka_);
  EXPECT_EQ(a.filename().string().rfind("probe-", 0), 0u);
  EXPECT_TRUE(fs::is_empty(a));
  EXPECT_EQ(fs::status(a).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  EXPECT_TRUE(make_private_folder(slozka_ / "missing", "probe-").empty());
}

// An unpacked archive keeps the resource files beside the program.
TEST_F(Os, ResourcesAreFoundBesideTheProgram) {
  const fs::path folder = program_folder();
  ASSERT_TRUE(fs::exists(folder / "test_platform")) << folder;
  const fs::path probe = folder / "probe-beside.cfg";
  std::ofstream(probe) << "x";
  const fs::path here = fs::current_path();
  fs::current_path(slozka_);
  EXPECT_EQ(fs::path(resource_path("probe-beside.cfg")), probe);
  fs::current_path(here);
  fs::remove(probe);
}

}  // namespace
