// The commands of dama-engine. Each command lives in a file of its own and enters itself in
// the table with a static Registrace.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/chyba_vstupu.h"

using Argumenty = std::vector<std::string>;

struct Prikaz {
  std::string_view jmeno;
  std::string_view pouziti;  // the arguments after the name
  std::string_view popis;
  int (*spust)(const Argumenty& argumenty);  // the arguments after the name; exit status
};

const std::vector<Prikaz>& prikazy();  // sorted by name

// The tool on a command line as main gets it: runs the command it names, or prints the usage;
// returns the exit status. Output that standard output did not take is lost: one line on
// standard error and ZTRACENY_VYSTUP, whatever the command made of it.
int spust_nastroj(int argc, char** argv);
// At the tool's end: closes standard output, whose failure loses output too. The exit status.
int zavri_vystup(int status);

constexpr int ZTRACENY_VYSTUP = 3;  // the exit status of a lost output

struct Registrace {
  explicit Registrace(const Prikaz& prikaz);
};

// A command line that is not of the command's form: usage and exit status 2.
struct ChybaPouziti : std::runtime_error {
  using std::runtime_error::runtime_error;
};
