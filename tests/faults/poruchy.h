// Faults at the worst moment: the program in a child process that is killed, starved of disk or
// of its folder's write permission, then the saved game looked at from outside.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "game/ddama.h"
#include "game/soubor.h"
#include "display/zaznam.h"
#include "tests/game/hra.h"

namespace poruchy {

// Runs fn in a child process and gives its wait status. The child ends with fn's value, or with
// 99 when fn throws.
inline int v_potomkovi(const std::function<int()>& fn) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    int stav = 99;
    try {
      stav = fn();
    } catch (...) {
    }
    std::fflush(nullptr);
    _exit(stav);
  }
  int stav = 0;
  waitpid(pid, &stav, 0);
  return stav;
}

// "TARVIK.DAT" is a game the reader takes, read into a program started afresh.
inline bool ulozena_hra_se_cte() {
  ddama_na_zacatek();
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  cteni();
  const bool platna = c_s == 1;
  ddama_na_zacatek();
  return platna;
}

}  // namespace poruchy
