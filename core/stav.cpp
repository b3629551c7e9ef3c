#include "core/stav.h"

#include <cstring>

#include "core/dnovy.h"

thread_local constinit plocha pole{};
int hrac = 1;
int rotace = 1;
int mod = MOD_HRAC_PC;
int styl = STYL_NORMAL;
int zmena = 0;
int konec = 0;
int c_s = 0;
signed char remiza = 0;
int u_vratit = 0;
int cas_n[2] = {10, 0};
signed char t_turnaj = 0;
signed char muj_tah = 36;
signed char cas_konec_b = 0, cas_konec_c = 0;
signed char cas_tur_b = 0, cas_tur_c = 0;
char b_min_1 = 0, b_min_2 = 0, b_sec_1 = 0, b_sec_2 = 0;
char c_min_1 = 0, c_min_2 = 0, c_sec_1 = 0, c_sec_2 = 0;
int odkud = 0, kam = 0;
thread_local constinit int brani = 0;
int brani_3 = 0;
int lotus = 0;
int vvv = 0;
thread_local constinit int vznik = 0;
thread_local constinit int stary_smer = 0;
plocha navrat;
thread_local constinit unsigned char obtiz[2] = {'0', 0};
int mx = 0, my = 0;

std::atomic<int16_t> count{0};
std::atomic<int8_t> cas_turnaj{0};

void stav_na_zacatek() {
  std::memset(pole, 0, sizeof pole);
  hrac = 1;
  rotace = 1;
  mod = MOD_HRAC_PC;
  styl = STYL_NORMAL;
  zmena = 0;
  konec = 0;
  c_s = 0;
  remiza = 0;
  u_vratit = 0;
  cas_n[0] = 10;
  cas_n[1] = 0;
  t_turnaj = 0;
  muj_tah = 36;
  cas_konec_b = cas_konec_c = 0;
  cas_tur_b = cas_tur_c = 0;
  b_min_1 = b_min_2 = b_sec_1 = b_sec_2 = 0;
  c_min_1 = c_min_2 = c_sec_1 = c_sec_2 = 0;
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
  mx = my = 0;
  count = 0;
  cas_turnaj = 0;
  dnovy_na_zacatek();
}
