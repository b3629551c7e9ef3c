#include "core/stav.h"

#include <cstring>

#include "core/dnovy.h"

thread_local constinit plocha pole{};
int hrac = 1;
int styl = STYL_NORMAL;
int odkud = 0, kam = 0;
thread_local constinit int brani = 0;
int brani_3 = 0;
int lotus = 0;
int vvv = 0;
thread_local constinit int vznik = 0;
thread_local constinit int stary_smer = 0;
plocha navrat;
thread_local constinit unsigned char obtiz[2] = {'0', 0};

std::atomic<int16_t> count{0};
std::atomic<int8_t> cas_turnaj{0};

void stav_na_zacatek() {
  std::memset(pole, 0, sizeof pole);
  hrac = 1;
  styl = STYL_NORMAL;
  odkud = kam = 0;
  brani = 0;
  brani_3 = 0;
  lotus = 0;
  vvv = 0;
  vznik = 0;
  stary_smer = 0;
  std::memset(navrat, 0, sizeof navrat);
  obtiz[0] = '0';
  obtiz[1] = 0;
  count = 0;
  cas_turnaj = 0;
  dnovy_na_zacatek();
}
