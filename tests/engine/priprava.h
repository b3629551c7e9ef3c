// A fresh computer player for each test: every global as at program start, the tables built,
// the store in place, and a position from the engine tool's notation on the board.
#pragma once
#include <vector>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "engine/dmysleni.h"
#include "engine/tabulky.h"
#include "engine/zasobarna.h"
#include "platform/headless.h"
#include "tests/core/fixture.h"

inline int priprav(std::string_view pozice, int styl_hry = STYL_NORMAL) {
  headless::reset();
  const int strana = nastav(pozice);
  samostatne_mysleni();
  styl = styl_hry;
  hrac = strana;
  return strana;
}
