/*
 * Gives the fuzz targets a scratch folder, whole-file reading and writing, a program reset and a
 * way to run the engine tool inside the process. Output is redirected at descriptor level: a
 * constructor duplicates the old descriptor and the destructor puts it back, so a redirection
 * lasts as long as its object. A failed check goes through fault(), which aborts, so no destructor
 * runs after it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/ddama.h"
#include "platform/headless.h"
#include "tests/fuzz/targets.h"
#include "tools/dama-engine/prikazy.h"

namespace fuzz {

bool quiet = false;

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dama-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, so path_ is taken from
    // pattern only afterwards.
    if (!mkdtemp(pattern.data())) fault("fuzz", "cannot make a temporary folder");
    path_ = pattern;
    // This holds for the whole process, so a relative path from the command line must be made
    // absolute before the first call.
    std::filesystem::current_path(path_);
    setenv("XDG_DATA_HOME", path_.c_str(), 1);  // a saved game never reaches the user's own
  }
  ~ScratchFolder() {
    // With an error code a failed removal is ignored instead of throwing out of a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

void fault(const char* target, const std::string& what) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
  std::abort();
}

QuietStderr::QuietStderr() {
  if (!quiet) return;
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY);
  // saved_ stays -1 here, which tells the destructor there is nothing to put back.
  if (null < 0) return;
  saved_ = dup(STDERR_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

void work_in_scratch_folder() { static const ScratchFolder folder; }

void write_file(const char* name, const uint8_t* data, size_t size) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file) fault("fuzz", std::string("cannot write ") + name);
}

std::vector<uint8_t> read_file(const char* name) {
  std::ifstream file(name, std::ios::binary);
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void fresh_program() {
  headless::reset();
  ddama_na_zacatek();
}

namespace {

// A descriptor pointed elsewhere for the life of the object.
class Redirect {
 public:
  Redirect(int fd, const char* file) : fd_(fd) {
    std::fflush(nullptr);
    saved_ = dup(fd);
    const int to = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved_ < 0 || to < 0) fault("fuzz", std::string("cannot send output to ") + file);
    dup2(to, fd);
    close(to);
  }
  ~Redirect() {
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
  }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;

 private:
  int fd_, saved_;
};

}  // namespace

// The sanitizers report on the stderr saved at start (entry.cpp), which stays.
int run_tool(std::vector<std::string> args, const char* output) {
  std::vector<char*> argv{const_cast<char*>("dama-engine")};
  for (std::string& a : args) argv.push_back(a.data());
  // The end mark is not counted: {"pdn", "game.dat"} makes four entries and an argument count of
  // 3.
  argv.push_back(nullptr);
  std::optional<Redirect> out;
  if (output) out.emplace(STDOUT_FILENO, output);
  const QuietStderr stderr_quiet;
  return spust_nastroj(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace fuzz
