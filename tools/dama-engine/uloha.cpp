#include "uloha.h"

#include <charconv>

#include "core/dnovy.h"
#include "core/stav.h"
#include "engine/dmysleni.h"
#include "engine/vlakna.h"
#include "input/hodiny.h"
#include "input/ovladani.h"

bool VolbyPozice::vezmi(const Argumenty& args, size_t& i) {
  const std::string& a = args[i];
  if (a != "--continue" && a != "--back-step") return false;
  if (i + 1 >= args.size()) throw ChybaPouziti(a + " needs a value");
  (a == "--continue" ? pokracovat : zpet) = args[++i];
  return true;
}

int cislo(const std::string& text, int od, int po, const char* co) {
  int n = 0;
  const auto [konec, chyba] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (chyba != std::errc() || konec != text.data() + text.size() || n < od || n > po)
    throw ChybaPouziti(std::string(co) + " must be a number from " + std::to_string(od) +
                       " to " + std::to_string(po) + ", not " + citace(text));
  return n;
}

bool vezmi_vlakna(const Argumenty& args, size_t& i) {
  if (args[i] != "--threads") return false;
  if (i + 1 >= args.size()) throw ChybaPouziti("--threads needs a value");
  nastav_vlakna(cislo(args[++i], 1, 256, "--threads"));
  return true;
}

Uloha precti_ulohu(const std::string& text, const VolbyPozice& volby) {
  CteniPozice cteni = precti_pozici(text);
  if (!cteni.pozice) throw ChybaVstupu("bad position " + citace(text) + ": " + cteni.chyba);
  Uloha uloha{*cteni.pozice};
  if (!volby.pokracovat.empty()) {
    const unsigned char s = precti_ctverec(volby.pokracovat);
    if (s == 0) throw ChybaVstupu("--continue: " + citace(volby.pokracovat) + " is not a playable square");
    const unsigned char c = uloha.pozice.deska[s];
    const bool vlastni = uloha.pozice.strana == 1 ? (c == BILY_K || c == BILA_D)
                                                   : (c == CERNY_K || c == CERNA_D);
    if (!vlastni)
      throw ChybaVstupu("--continue: " + volby.pokracovat +
                        " does not hold a piece of the side to move");
    uloha.pokracovat = s;
  }
  if (!volby.zpet.empty()) {
    const int n = cislo(volby.zpet, -9, 9, "--back-step");
    if (n != -9 && n != -7 && n != 0 && n != 7 && n != 9)
      throw ChybaPouziti("--back-step must be one of -9, -7, 0, 7, 9, not " + citace(volby.zpet));
    uloha.zpet = n;
  }
  return uloha;
}

void priprav(const Uloha& uloha) {
  stav_na_zacatek();
  hodiny_na_zacatek();
  ovladani_na_zacatek();
  samostatne_mysleni();
  postav(uloha.pozice);
  hrac = uloha.pozice.strana;
  brani_3 = uloha.pokracovat != 0;
  vvv = uloha.pokracovat;
  stary_smer = uloha.zpet;
  if (brani_3 == 0) return;
  // A capture under way is one that goes on: the rules end it where the piece has no jump.
  plocha tahy;
  TAH(tahy, hrac, brani_3, uloha.pokracovat);
  const bool bere = brani != 0 && tahy[0] != KONEC_SEZNAMU;
  brani = moula = 0;  // as at program start
  if (!bere)
    throw ChybaVstupu("--continue: the piece on " + ctverec(uloha.pokracovat) + " has no capture to go on with" +
                      (uloha.zpet != 0 ? " after --back-step " + std::to_string(uloha.zpet) : ""));
}

Zadani zadani(int styl_hry, int max_pulty) {
  return {.deska = pole,
          .strana = hrac,
          .styl = styl_hry,
          .pokracovat = brani_3 != 0 ? vvv : 0,
          .zpet = stary_smer,
          .max_pulty = max_pulty};
}

std::string ctverec(unsigned char s) { return {sloupec_ctverce(s), radek_ctverce(s)}; }
