// Every fuzz target over its committed seed corpus and the inputs of the faults it found, in
// the ordinary builds: the sanitizer build thus replays them all on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/targets.h"

namespace {

struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"saved_game", fuzz::saved_game},
    {"picture", fuzz::picture},
    {"palette", fuzz::palette},
    {"position", fuzz::position},
    {"command_line", fuzz::command_line},
    {"pdn", fuzz::pdn},
#ifdef DAMA_FUZZ_MESSAGE
    {"message", fuzz::message},
#endif
};

// The files of a folder, in name order so that a failure is reproducible.
std::vector<std::filesystem::path> inputs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void replay(const Target& target, const std::filesystem::path& file) {
  SCOPED_TRACE(file.string());
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  target.run(data.data(), data.size());
}

class Replay : public testing::TestWithParam<Target> {};

TEST_P(Replay, SeedCorpusAndFoundFaultsRunClean) {
  const std::filesystem::path root = DAMA_FUZZ_DIR;
  const auto seeds = inputs(root / "corpus" / GetParam().name);
  ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam().name;
  for (const auto& file : seeds) replay(GetParam(), file);
  for (const auto& file : inputs(root / "regressions" / GetParam().name)) replay(GetParam(), file);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return info.param.name; });

}  // namespace
