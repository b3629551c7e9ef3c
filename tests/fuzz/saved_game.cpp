// Any file as "TARVIK.DAT". A file the reader refuses leaves every global as it was. A file it
// takes holds a game the program can go on with: the board and the record are sound, the move
// generator and a short search run on it, and saving it again gives the same file.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/dnovy.h"
#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/tabulky.h"
#include "engine/zasobarna.h"
#include "game/partie.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/timer.h"
#include "tests/fuzz/targets.h"
#include "tools/dama-engine/invarianty.h"

namespace {

constexpr const char* kTarget = "saved_game";
constexpr size_t kClockBytes = 14;  // read back only in a tournament game

// A game in progress unlike any file of the corpus, so that a refused file which changed a
// global shows: E3-D4 played and D6 chosen, in the zrava style, the board turned.
void game_in_progress() {
  zakl_nast();
  std::memcpy(vratit + 2, pole + 9, 64);
  vratit[0] = 2;
  vratit[1] = 0;
  pole[29] = PRAZDNE;
  pole[36] = BILY_K;
  u_vratit = 66;
  hrac = 2;
  remiza = 5;
  rotace = -1;
  mod = MOD_HRAC_HRAC;
  styl = STYL_ZRAVA;
  cas_n[0] = 7;
  odkud = 52;
  kam = 99;
  std::memcpy(tah_a, "D6\0\0\0\0", 6);
  b_min_1 = c_min_1 = '0';
  b_min_2 = c_min_2 = '7';
  b_sec_1 = b_sec_2 = c_sec_1 = c_sec_2 = '0';
  cas_tur_b = 3;
  cas_tur_c = 4;
  cas_turnaj = 5;
  muj_tah = 30;
}

void check(const std::string& fault) {
  if (!fault.empty()) fuzz::fault(kTarget, fault);
}

// Saved again at once, the game gives the file back; the clocks' bytes only in mode 3, since
// other modes do not read them.
void check_saved_again(const uint8_t* data, size_t size) {
  zapis();
  const std::vector<uint8_t> again = fuzz::read_file("TARVIK.DAT");
  const size_t from = mod == MOD_TURNAJ ? 0 : kClockBytes;
  if (again.size() != size || std::memcmp(again.data() + from, data + from, size - from) != 0)
    fuzz::fault(kTarget, "saved again, the game gives another file");
}

// The move being entered is one the rules allow the side to move, whole moves walked jump by
// jump: a capture under way goes on, a chosen piece starts a move, a chosen to-square ends its
// first step. The next click then plays a move of the rules.
void check_move_being_entered() {
  if (brani_3 == 1) {
    plocha next;
    TAH(next, hrac, 1, static_cast<unsigned char>(vvv));
    if (brani == 0 || next[0] == KONEC_SEZNAMU) fuzz::fault(kTarget, "a capture under way that cannot go on");
  }
  if (odkud == 99) {
    if (kam != 99) fuzz::fault(kTarget, "a to-square without a from-square");
    return;
  }
  if (brani_3 == 1) return;  // the capture's continuations are the list just looked at
  for (const CelyTah& t : cele_tahy(hrac))
    if (t.ctverce[0] == odkud && (kam == 99 || t.ctverce[1] == kam)) return;
  fuzz::fault(kTarget, "the chosen squares start no move of the side to move");
}

// The main loop's move generation and the first iteration of the computer's search.
void check_playable() {
  unsigned char board[200];
  std::memcpy(board, pole, sizeof board);
  lotus = TAH(navrat, hrac, brani_3, static_cast<unsigned char>(vvv));
  if (navrat[0] == KONEC_SEZNAMU) return;
  plocha hodnoceni, pozice, material;
  TAH(dej_1a, hrac, brani_3, static_cast<unsigned char>(vvv));
  std::memset(hodnoceni, 128, 83);
  std::memset(pozice, 128, 83);
  std::memset(material, 128, 83);
  start = tick_clock();
  obtiz[0] = '1';
  mysleni(hodnoceni, hrac, pozice, material);
  if (std::memcmp(board, pole, 83) != 0) fuzz::fault(kTarget, "the search changed the board");
  check(chyba_seznamu());
}

}  // namespace

void fuzz::saved_game(const uint8_t* data, size_t size) {
  static std::vector<unsigned char> store(VELIKOST_ZASOBARNY);
  work_in_scratch_folder();
  fresh_program();
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  zasobarna = store.data();
  tabulka();
  ztabulka();
  game_in_progress();
  write_file("TARVIK.DAT", data, size);

  const UlozenyStav before = UlozenyStav::ted(true);
  cteni();
  if (c_s != 1) {
    const std::string changed = rozdil(before, UlozenyStav::ted(true));
    if (!changed.empty()) fault(kTarget, "a refused file changed " + changed);
    return;
  }
  check(chyba_desky(pole));
  check(chyba_seznamu());
  check_move_being_entered();
  check_saved_again(data, size);
  check_playable();
}
