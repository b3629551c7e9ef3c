#include "game/ddama.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/dnovy.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/uvod.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/tabulky.h"
#include "engine/zasobarna.h"
#include "game/hrajeme.h"
#include "game/nahoda.h"
#include "game/pocitac.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/ovladani.h"
#include "input/vyber.h"
#include "platform/graphics.h"
#include "platform/speaker.h"
#include "platform/system.h"
#include "platform/timer.h"

namespace {

std::vector<unsigned char> pamet_zasobarny;

[[noreturn]] void malo_pameti() {
  failure_message("Nemohu alokovat dostatek pameti!");
  failure_cause("out of memory");
  platform_exit(1);
}

void alokuj_pamet() {
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  if (!vratit) malo_pameti();
  try {
    pamet_zasobarny.assign(VELIKOST_ZASOBARNY, 0);
  } catch (const std::bad_alloc&) {
    malo_pameti();
  }
  zasobarna = pamet_zasobarny.data();
}

void uvolni_zaznam() {
  std::free(vratit);
  vratit = nullptr;
}

void uvolni_zasobarnu() {
  pamet_zasobarny = {};
  zasobarna = nullptr;
}

// Shown once per end of game: the reason, the winner's line, ten rising tones.
void vysledek() {
  std::memset(vypis, 0, sizeof vypis);
  tisk_tahu();
  const bool cas_vyprsel = cas_konec_b != 0 || cas_konec_c != 0;
  const char* duvod = cas_vyprsel ? "konec času!!!" : remiza != 20 ? "konec!!!" : "remíza!!!";
  std::strncat(reinterpret_cast<char*>(vypis), duvod, sizeof vypis - 1);
  tisk_tahu();

  const char* vitez = (remiza != 20 || cas_vyprsel) ? "VÍTĚZ" : "     ";
  setfillstyle(gfx::kSolidFill, 0);
  bar(480, 40, 590, 59);
  bar(480, 74, 590, 93);
  jmena_hracu();
  int strana;
  if (cas_konec_b == 1) {
    strana = 2;
  } else if (cas_konec_c == 1) {
    strana = 1;
  } else if (styl == STYL_NORMAL) {
    strana = hrac == 1 ? 2 : 1;
  } else {
    strana = hrac;
  }
  outtextxy(532, radek_hrace(strana), vitez);
  std::memset(tah_a, 0, 6);
  for (unsigned f = 500; f <= 5000; f += 500) {
    sound(f);
    delay_ms(100);
    nosound();
  }
}

// A game saved in the middle of a capture shows where the capturing piece can land, once.
void obnov_hru() {
  if (brani_3 != 0) {
    lotus = TAH(navrat, hrac, brani_3, static_cast<unsigned char>(vvv));
    for (int i = 0; navrat[i] != KONEC_SEZNAMU; i += 2) pole[navrat[i + 1]] = ZNACKA;
    tisk();
    for (int i = 0; navrat[i] != KONEC_SEZNAMU; i += 2) pole[navrat[i + 1]] = PRAZDNE;
  } else {
    tisk();
  }
  std::memset(vypis, 0, sizeof vypis);
  tisk_tahu();
}

}  // namespace

void spust_zarizeni() {
  opengraph();
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
  settextjustify(gfx::kJustLeft, 1);
  for (int i = 0; i < 16; ++i) setpalette(i, vestavena_paleta[i]);
  obr_pxm();
  alokuj_pamet();
  plavacek = 0;
  cas_n[0] = 10;
  cas_n[1] = 0;
  init_otoc();
  moje_mys(8);
  hooky_hry();
}

void priprav_obrazovku() {
  defmouse(30, 20, 620, 440);
  mx = 600;
  my = 210;
  ovl_panel(mod);
  casovy_panel(t_turnaj);
  ledky(mod);
  sachovnice();
  oznac();
}

int dama_main() {
  int y = 0, z = 0;
  spust_zarizeni();
  uvod();
  cteni();
  cekej_uvod();
  priprav_obrazovku();
  zamichej();
  tabulka();
  ztabulka();
  if (c_s == 0) {
    odkud = kam = 99;
    nova_hra();
  } else {
    obnov_hru();
  }

  do {
    lotus = TAH(navrat, hrac, brani_3, static_cast<unsigned char>(vvv));
    if (remiza == 20 || cas_konec_b == 1 || cas_konec_c == 1) navrat[0] = KONEC_SEZNAMU;
    if (navrat[0] == KONEC_SEZNAMU) {
      if (y == 0) {
        y = 1;
        vysledek();
      }
      // Neither clock runs while a finished game waits; a new game or a take-back sets the
      // side to move itself.
      const int strana = hrac;
      hrac = 0;
      ovladani();
      if (hrac == 0) hrac = strana;
    } else {
      y = 0;
      if (zmena == 1) {
        pocitac(hrac);
        z = 1;
      }
      if (zmena == 0 && z == 0) {
        ovladani();
        if (cas_konec_b == 0 && cas_konec_c == 0) vyber();
        if (odkud != 99 && kam != 99) {
          hrajeme();
          if ((mod == MOD_HRAC_PC || mod == MOD_TURNAJ) && brani == 0) zmena = 1;
          zapis_po_tahu();
        } else if (zmena == 1) {
          zapis_po_tahu();  // "hraj PC": the computer's turn is kept as a move is
        }
      }
      z = 0;
    }
  } while (konec == 0);

  rozlouceni();
  uvolni_zarizeni();
  return 0;
}

void rozlouceni() {
  if (!konec_tisk()) {
    zrus_otoc();
    malo_pameti();
  }
  if (zapis()) note_end_saved();
  smaz_konec();
}

void uvolni_zarizeni() {
  uvolni_mem();
  uvolni_zaznam();
  closegraph();
  uvolni_zasobarnu();
  zrus_otoc();
}

void ddama_na_zacatek() {
  stav_na_zacatek();
  dmysleni_na_zacatek();
  sachovnice_na_zacatek();
  zaznam_na_zacatek();
  tahy_na_zacatek();
  mys1_na_zacatek();
  hodiny_na_zacatek();
  ovladani_na_zacatek();
  uvolni_zaznam();
  uvolni_zasobarnu();
  soubor_reset();
  pevne_semeno(std::nullopt);
}
