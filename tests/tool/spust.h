// Runs dama-engine as its users do: a command line, standard input, and what comes back.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scratch_folder.h"

struct Vysledek {
  int status;
  std::vector<std::string> radky;  // standard output
  std::string chyby;               // standard error
};

inline std::string precti(const std::string& soubor) {
  std::ifstream f(soubor);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline Vysledek spust(const std::string& argumenty, const std::string& vstup = "") {
  // ctest runs the tests side by side: each call has files of its own, gone when it returns.
  const ScratchFolder slozka("dama-engine-test");
  if (slozka.path().empty()) return {-1, {}, "no folder of the test's own"};
  const std::string zaklad = (slozka.path() / "spust").string();
  {
    std::ofstream(zaklad + ".in") << vstup;
  }
  // The shell takes the redirections in their order: any among the arguments (">/dev/full",
  // ">&-") come after the call's own and stand.
  const std::string prikaz = std::string(DAMA_ENGINE) + " <" + zaklad + ".in >" + zaklad +
                             ".out 2>" + zaklad + ".err " + argumenty;
  const int s = std::system(prikaz.c_str());
  Vysledek v{WIFEXITED(s) ? WEXITSTATUS(s) : -1, {}, precti(zaklad + ".err")};
  std::istringstream out(precti(zaklad + ".out"));
  for (std::string r; std::getline(out, r);) v.radky.push_back(r);
  return v;
}
