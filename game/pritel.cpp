#include "game/pritel.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <tuple>
#include <utility>

#include "core/dnovy.h"
#include "core/notace.h"
#include "core/stav.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "game/partie.h"
#include "game/partie_pdn.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "input/vyber.h"

namespace {

// A press on the panel's empty inner area: no command and no square. It lets the main loop
// go round once, to see a game set up anew or ended from outside.
constexpr int PRAZDNE_X = 465, PRAZDNE_Y = 225;

std::optional<StavPritele> hra;       // the game with the friend, as last taken up
std::optional<StavPritele> cekajici;  // the server's newer word, not yet taken up
std::vector<Cesta> odehrane;          // the moves the game here has played of it
Cesta rozehrany;                      // the jumps of the move under way so far
std::deque<unsigned char> kliky;      // the friend's move still to be pressed, square by square
std::optional<StavPritele> po_tahu;   // an end that came with that move, taken up after it
std::function<void(int, const Cesta&)> odeslat;
std::function<void()> dotaz;

// The side to move is played elsewhere: the friend's, or either for one who watches.
bool tahne_pritel(const StavPritele& s) { return hrac != 0 && hrac != s.strana; }

// The screen's middle of a square, as the board is turned now.
std::pair<int, int> bod(unsigned char s) {
  const int f = (s - 9) % 8, q = (s - 9) / 8;
  const int sloupec = rotace == 1 ? f : 7 - f, rada = rotace == 1 ? 7 - q : q;
  return {40 + 50 * sloupec + 25, 30 + 50 * rada + 25};
}

bool zacina(const std::vector<Cesta>& delsi, const std::vector<Cesta>& kratsi) {
  return kratsi.size() <= delsi.size() && std::equal(kratsi.begin(), kratsi.end(), delsi.begin());
}

// The whole move of the side to move along the path, if the rules have it. Listing the moves
// leaves the rules' results on the way, which the main loop has read for the move being
// entered (brani for its text), so they are put back.
std::optional<CelyTah> tah_po(const Cesta& cesta) {
  const int brani_bylo = brani, vznik_bylo = vznik, smer_bylo = stary_smer, moula_bylo = moula;
  std::optional<CelyTah> nalez;
  for (CelyTah& t : cele_tahy(hrac))
    if (t.ctverce == cesta) nalez = std::move(t);
  brani = brani_bylo;
  vznik = vznik_bylo;
  stary_smer = smer_bylo;
  moula = moula_bylo;
  return nalez;
}

void nastav_hodiny(const long (&ms)[2]) {
  auto cifry = [](long zbyva, char& min_1, char& min_2, char& sec_1, char& sec_2) {
    const long s = zbyva <= 0 ? 0 : (zbyva + 999) / 1000;
    const long m = std::min(s / 60, 99L);
    min_1 = static_cast<char>('0' + m / 10);
    min_2 = static_cast<char>('0' + m % 10);
    sec_1 = static_cast<char>('0' + s % 60 / 10);
    sec_2 = static_cast<char>('0' + s % 10);
  };
  cifry(ms[0], b_min_1, b_min_2, b_sec_1, b_sec_2);
  cifry(ms[1], c_min_1, c_min_2, c_sec_1, c_sec_2);
  cas_turnaj = 0;
  cas_tur_b = cas_tur_c = 0;
}

// The game set up from its position and every move, as a saved game would bring it, and drawn.
void postav(const StavPritele& s) {
  const CteniPozice cteni = precti_pozici(s.zacatek);
  mod = s.minuty > 0 ? MOD_TURNAJ : MOD_HRAC_HRAC;
  styl = s.styl;
  nova_partie(cteni.pozice ? *cteni.pozice : *precti_pozici("start").pozice);
  if (s.minuty > 0) cas_n[0] = s.minuty;
  zmena = 0;
  cas_konec_b = cas_konec_c = 0;
  odehrane.clear();
  for (const Cesta& cesta : s.tahy) {
    const std::optional<CelyTah> tah = tah_po(cesta);
    if (!tah) break;  // the server checked it with the same rules: never met
    zahraj(*tah);
    odehrane.push_back(cesta);
  }
  t_turnaj = mod == MOD_TURNAJ && !odehrane.empty() ? 1 : 0;
  if (t_turnaj) nastav_hodiny(s.hodiny_ms);
  ovl_panel(mod);
  casovy_panel(t_turnaj);
  ledky(mod);
  vynuluj_tah();
  tisk();
}

// A result the game does not reach on its own board: a fallen flag, an agreed draw, a
// resignation.
void skonci(const StavPritele& s) {
  if (s.duvod == "time") {
    // The server's clock is the one that counts: the loser's shows its zero.
    const bool bily = s.vysledek == "0-1";
    (bily ? cas_konec_b : cas_konec_c) = 1;
    (bily ? b_min_1 : c_min_1) = (bily ? b_min_2 : c_min_2) = '0';
    (bily ? b_sec_1 : c_sec_1) = (bily ? b_sec_2 : c_sec_2) = '0';
    limit_tisk();
  } else if (s.vysledek == "1/2-1/2") {
    remiza = 20;
  } else if (s.duvod == "resigned") {
    std::memset(vypis, 0, sizeof vypis);
    std::strncat(reinterpret_cast<char*>(vypis), "vzdáno!!!", sizeof vypis - 1);
    tisk_tahu();
  }
}

// The server's newer word taken up; true when the main loop must go round to see it.
bool vezmi(StavPritele s) {
  const bool novy = !hra || hra->strana != s.strana;
  const bool konci = s.konec && !(hra && hra->konec);
  bool probudit = false;
  if (!novy && s.tahy == odehrane) {
    // Nothing new on the board: the echo of the player's own move, an offer, a presence.
  } else if (!novy && s.pripojeni && s.tahy.size() + 1 == odehrane.size() &&
             zacina(odehrane, s.tahy) && hrac != s.strana && !s.konec) {
    // The player's last move never reached the store: sent again under its number.
    if (odeslat) odeslat(static_cast<int>(odehrane.size()), odehrane.back());
  } else if (!novy && s.tahy.size() == odehrane.size() + 1 && zacina(s.tahy, odehrane) &&
             tahne_pritel(s) && brani_3 == 0 && tah_po(s.tahy.back())) {
    kliky.assign(s.tahy.back().begin(), s.tahy.back().end());
  } else {
    postav(s);
    probudit = true;
  }
  if (mod == MOD_TURNAJ && t_turnaj && kliky.empty()) {
    nastav_hodiny(s.hodiny_ms);
    limit_tisk();
  }
  if (konci && kliky.empty()) {
    skonci(s);
    probudit = true;
  }
  // An end that comes with the friend's last move is said once that move is on the board.
  if (konci && !kliky.empty()) {
    po_tahu = s;
    s.konec = false;
  }
  hra = std::move(s);
  return probudit;
}

bool cizi(int* x, int* y) {
  if (dotaz) dotaz();
  if (cekajici && kliky.empty()) {
    StavPritele s = std::move(*cekajici);
    cekajici.reset();
    if (vezmi(std::move(s))) {
      *x = PRAZDNE_X;
      *y = PRAZDNE_Y;
      return true;
    }
  }
  if (kliky.empty() || !hra || !tahne_pritel(*hra)) return false;
  std::tie(*x, *y) = bod(kliky.front());
  kliky.pop_front();
  if (kliky.empty() && po_tahu) {
    if (!cekajici) cekajici = std::move(po_tahu);
    po_tahu.reset();
  }
  return true;
}

bool na_desce(int x, int y) { return x > 40 && x < 440 && y > 30 && y < 430; }

bool vlastni(int x, int y, int tlacitka) {
  if (!hra) return true;
  const bool na_tahu = hra->strana != 0 && hrac == hra->strana && kliky.empty() && !hra->konec;
  if (na_desce(x, y) || (tlacitka & 2)) return na_tahu;
  // Of the panel only what changes nothing of the game: turning the board, the end.
  for (int c = HRAC_HRAC; c <= VICE; ++c)
    if (v_tlacitku(c, x, y)) return c == ROTACE || c == KONEC;
  return true;
}

const Vstup vstup{cizi, vlastni};

}  // namespace

void pritel_stav(const StavPritele& stav) {
  soubor_jinde();
  cekajici = stav;
  nastav_vstup(&vstup);
}

void pritel_odesilej(std::function<void(int n, const Cesta& cesta)> fn) { odeslat = std::move(fn); }

void pritel_kazdou_chvili(std::function<void()> fn) {
  dotaz = std::move(fn);
  nastav_vstup(&vstup);
}

bool pritel_hraje() { return hra.has_value() || cekajici.has_value(); }

void pritel_zahrano(int strana, int od, int ka) {
  if (!hra) return;
  if (rozehrany.empty()) rozehrany.push_back(static_cast<unsigned char>(od));
  rozehrany.push_back(static_cast<unsigned char>(ka));
  if (brani_3 != 0) return;  // the same piece jumps again
  odehrane.push_back(std::move(rozehrany));
  rozehrany.clear();
  if (strana == hra->strana && odeslat) odeslat(static_cast<int>(odehrane.size()), odehrane.back());
}

void pritel_na_zacatek() {
  hra.reset();
  cekajici.reset();
  odehrane.clear();
  rozehrany.clear();
  kliky.clear();
  po_tahu.reset();
  odeslat = nullptr;
  dotaz = nullptr;
  nastav_vstup(nullptr);
}
