// What the web page asks of the program, beside its entry: the game as PDN, a PDN game or a
// position to continue, where a finger's tap on the panel meant to press, the state the page
// shows beside the game, where a key moves the pointer, and the game with a friend as the
// server holds it.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "core/dnovy.h"
#include "core/notace.h"
#include "core/stav.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "game/chyba_vstupu.h"
#include "game/hra_v_pameti.h"
#include "game/partie.h"
#include "game/partie_pdn.h"
#include "game/pritel.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/quote.h"

namespace {

std::string odpoved;  // the text the last call handed to the page, which copies it at once

const char* vrat(std::string text) {
  odpoved = std::move(text);
  return odpoved.c_str();
}

std::string bez_mezer(std::string text) {
  const auto mezera = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), mezera));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), mezera).base(), text.end());
  return text;
}

EM_JS(void, pritel_odeslat, (int n, const char* cesta), {
  if (Module.onFriendMove) Module.onFriendMove(n, UTF8ToString(cesta).split(' '));
});

// The server's game from the page, in lines: the side played here, the style, the minutes,
// White's and Black's milliseconds, 1 when the game is over, 1 when it is a connection's
// first word; the position; the result and its
// reason; the moves, each its squares joined ("c3d4 a1c3e5").
StavPritele stav_z(const std::string& text) {
  std::istringstream radky(text);
  std::string hlava, vysledek, tahy;
  StavPritele s;
  std::getline(radky, hlava);
  std::getline(radky, s.zacatek);
  std::getline(radky, vysledek);
  std::getline(radky, tahy);
  int konec = 0, pripojeni = 0;
  std::istringstream(hlava) >> s.strana >> s.styl >> s.minuty >> s.hodiny_ms[0] >> s.hodiny_ms[1] >>
      konec >> pripojeni;
  s.konec = konec != 0;
  s.pripojeni = pripojeni != 0;
  std::istringstream(vysledek) >> s.vysledek >> s.duvod;
  std::istringstream slova(tahy);
  for (std::string tah; slova >> tah;) {
    Cesta cesta;
    for (size_t i = 0; i + 1 < tah.size(); i += 2)
      cesta.push_back(precti_ctverec(std::string_view(tah).substr(i, 2)));
    s.tahy.push_back(std::move(cesta));
  }
  return s;
}

}  // namespace

extern "C" {

// What a game with a friend begins from by the panel: the style, the minutes of a tournament
// game (0 in the other modes), the position on the board.
EMSCRIPTEN_KEEPALIVE const char* dama_panel() {
  Pozice p;
  std::memcpy(p.deska, pole, sizeof p.deska);
  for (unsigned char& c : p.deska)
    if (c == ZNACKA) c = PRAZDNE;
  p.strana = hrac == 2 ? 2 : 1;
  return vrat(std::string(styl == STYL_ZRAVA ? "zrava" : "normal") + " " +
              std::to_string(mod == MOD_TURNAJ ? cas_n[0] : 0) + " " + fen_pozice(p));
}

// The game with a friend as it stands; the game takes it up at its next wait for a press, and
// hands the player's own moves to the page's Module.onFriendMove(n, squares).
EMSCRIPTEN_KEEPALIVE void dama_pritel(const char* text) {
  pritel_odesilej([](int n, const Cesta& cesta) {
    std::string squares;
    for (unsigned char c : cesta) squares += (squares.empty() ? "" : " ") + text_ctverce(c);
    pritel_odeslat(n, squares.c_str());
  });
  pritel_stav(stav_z(text));
}

// The game being played as PDN, asked for as each move is saved. Rebuilding the moves lists
// them with the rules, which leaves the rules' results on the way; the game reads some of
// them after its save (brani), so they are put back. "" when the record is no game.
EMSCRIPTEN_KEEPALIVE const char* dama_pdn() {
  const int brani_bylo = brani, vznik_bylo = vznik, smer_bylo = stary_smer, moula_bylo = moula;
  std::string text;
  try {
    text = pdn_partie(cesta_ulozene_hry());
  } catch (const ChybaVstupu&) {
  }
  brani = brani_bylo;
  vznik = vznik_bylo;
  stary_smer = smer_bylo;
  moula = moula_bylo;
  return vrat(std::move(text));
}

// Before the program starts: the stored game as `dama-engine pdn` prints it, "" when there is
// none, or "!" and what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* dama_pdn_ulozene() {
  const std::filesystem::path soubor = cesta_ulozene_hry();
  std::error_code chyba;
  if (!std::filesystem::exists(soubor, chyba)) return vrat("");
  const HraVPameti hra;
  const std::string vada = cteni_z(soubor);
  if (!vada.empty()) return vrat("!" + soubor.string() + " " + vada);
  try {
    return vrat(pdn_partie(soubor));
  } catch (const ChybaVstupu& e) {
    return vrat(std::string("!") + e.what());
  }
}

// Before the program starts: the position or the PDN game the file soubor holds (the page's
// own copy of the file jmeno, or of what was typed) made the stored game, as `dama-engine dat`
// makes it; "" or what is wrong, with the stored game left as it was.
EMSCRIPTEN_KEEPALIVE const char* dama_otevri(const char* soubor, const char* jmeno) {
  const HraVPameti hra;
  try {
    std::ifstream vstup(soubor, std::ios::binary);
    if (!vstup.is_open()) throw ChybaVstupu(std::string(jmeno) + " cannot be read");
    const std::string text{std::istreambuf_iterator<char>(vstup), std::istreambuf_iterator<char>()};
    const std::string radek = bez_mezer(text);
    const CteniPozice pozice = precti_pozici(radek);
    // A text without tags that begins as a position is one, though a wrong one.
    const char strana = static_cast<char>(radek.empty() ? 0 : radek[0] | 0x20);
    const bool jako_pozice = radek.find('[') == std::string::npos && radek.size() >= 2 &&
                             (strana == 'w' || strana == 'b') && radek[1] == ':';
    if (pozice.pozice) {
      over_kameny(*pozice.pozice, citace(jmeno));
      nova_partie(*pozice.pozice);
    } else if (jako_pozice) {
      throw ChybaVstupu(std::string(jmeno) + ": not a position: " + pozice.chyba);
    } else {
      prehraj_text(text, jmeno);
    }
    // The page's own saved game, under the game's own rule for it.
    const std::filesystem::path cil = cesta_ulozene_hry();
    if (const std::string vada = zapis_do(cil, Cizi::ODLOZIT); !vada.empty())
      throw ChybaVstupu("cannot write " + quoted_path(cil) + ": " + vada);
  } catch (const ChybaVstupu& e) {
    return vrat(e.what());
  }
  return vrat("");
}

// A tap at (x, y) of the screen: on a button it stays, near one (within dosah pixels of its
// box) it goes to the nearest one's middle, elsewhere it stays. Given back as x * 65536 + y.
EMSCRIPTEN_KEEPALIVE int dama_dotyk(int x, int y, int dosah) {
  int nejblize = 0, vzdalenost = dosah * dosah + 1;
  for (int c = HRAC_HRAC; c <= VICE; ++c) {
    if (v_tlacitku(c, x, y)) return x * 65536 + y;
    const Tlacitko& t = tlacitka[c];
    const int dx = std::max({t.x1 + 1 - x, 0, x - (t.x2 - 1)});
    const int dy = std::max({t.y1 + 1 - y, 0, y - (t.y2 - 1)});
    if (dx * dx + dy * dy < vzdalenost) {
      vzdalenost = dx * dx + dy * dy;
      nejblize = c;
    }
  }
  if (!nejblize) return x * 65536 + y;
  const Tlacitko& t = tlacitka[nejblize];
  return (t.x1 + t.x2) / 2 * 65536 + (t.y1 + t.y2) / 2;
}

// What the page shows around the game, as hrac + 4 * zmena + 8 * (rotace == -1) + 16 * odkud:
// the side to move (0 while a finished game waits), whether the computer plays this pass, the
// board's turn and the chosen piece's square (99 for none).
EMSCRIPTEN_KEEPALIVE int dama_stav() {
  return hrac + 4 * (zmena == 1) + 8 * (rotace == -1) + 16 * odkud;
}

// Where an arrow key (dx, dy: -1, 0 or 1) takes the pointer from (x, y): square by square on
// the board, from its right edge onto the panel's buttons, between them to the nearest one that
// way, and from them back onto the board. Given back as x * 65536 + y.
EMSCRIPTEN_KEEPALIVE int dama_sipka(int x, int y, int dx, int dy) {
  constexpr int LEVY = 40, HORNI = 30, POLE = 50, SLOUPCU = 8;
  const auto stred = [](int sloupec, int rada) {
    return (LEVY + POLE * sloupec + POLE / 2) * 65536 + HORNI + POLE * rada + POLE / 2;
  };
  const auto rada_u = [&](int py) { return std::clamp((py - HORNI) / POLE, 0, SLOUPCU - 1); };
  if (x < LEVY + POLE * SLOUPCU) {
    const int sloupec = std::clamp((x - LEVY) / POLE, 0, SLOUPCU - 1), rada = rada_u(y);
    if (sloupec + dx < SLOUPCU)
      return stred(std::max(sloupec + dx, 0), std::clamp(rada + dy, 0, SLOUPCU - 1));
    x = LEVY + POLE * SLOUPCU;  // onto the panel: its button nearest to the square's row
    dx = 1;
  }
  int nejlepsi = 0;
  long vzdalenost = 0;
  for (int c = HRAC_HRAC; c <= VICE; ++c) {
    const Tlacitko& t = tlacitka[c];
    const int tx = (t.x1 + t.x2) / 2 - x, ty = (t.y1 + t.y2) / 2 - y;
    // Only buttons more that way than aside, the way aside weighing more.
    const int podel = dx != 0 ? dx * tx : dy * ty, bokem = dx != 0 ? ty : tx;
    if (podel <= 0 || podel < std::abs(bokem)) continue;
    const long d = 1L * podel * podel + 4L * bokem * bokem;
    if (nejlepsi == 0 || d < vzdalenost) {
      nejlepsi = c;
      vzdalenost = d;
    }
  }
  if (nejlepsi != 0) {
    const Tlacitko& t = tlacitka[nejlepsi];
    return (t.x1 + t.x2) / 2 * 65536 + (t.y1 + t.y2) / 2;
  }
  if (dx < 0) return stred(SLOUPCU - 1, rada_u(y));  // nothing further left: back to the board
  return x * 65536 + y;
}

}  // extern "C"
