// The fuzz targets, one for every reader of outside data. Each takes one input as libFuzzer
// gives it, runs the reader as the program does, and checks what it can of the result; a failed
// check ends the process through fault(), so that libFuzzer keeps the input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

void saved_game(const uint8_t* data, size_t size);  // TARVIK.DAT, read by cteni
void picture(const uint8_t* data, size_t size);     // tarvik.obr, read by obr_pxm
void palette(const uint8_t* data, size_t size);     // setpal.cfg, read by paleta
void position(const uint8_t* data, size_t size);    // the engine tool's position notation
void command_line(const uint8_t* data, size_t size);  // dama-engine's arguments and input
void pdn(const uint8_t* data, size_t size);            // a PDN file, read by dama-engine dat
void message(const uint8_t* data, size_t size);        // a client's message to dama-server

// Set by the libFuzzer entry: the readers' messages are not wanted there.
extern bool quiet;

// While one lives, and quiet is set, standard error goes to /dev/null: the program's lines on
// what it refused. The sanitizers report on their own copy of it (entry.cpp).
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Names the target and what failed on standard error, then aborts.
[[noreturn]] void fault(const char* target, const std::string& what);

// The readers take fixed names in the current folder: every target works in a temporary
// folder of its own, made at the first call and removed at exit.
void work_in_scratch_folder();
void write_file(const char* name, const uint8_t* data, size_t size);
std::vector<uint8_t> read_file(const char* name);

// Every global of the program and of the headless backend as at program start.
void fresh_program();

// dama-engine with these arguments, its exit status; standard error silenced when quiet, and
// standard output to the file when one is named.
int run_tool(std::vector<std::string> args, const char* output = nullptr);

}  // namespace fuzz
