#include "partie.h"

#include <cstring>
#include <functional>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "game/hrajeme.h"
#include "display/zaznam.h"
#include "game/chyba_vstupu.h"

namespace {

// Called on every state a move passes through, with pole in that state: the squares so far,
// whether the move captures, and whether it is whole (no jump of the same piece must follow).
using Navstevnik = std::function<void(const std::vector<unsigned char>&, bool, bool)>;

// One jump or step, then what the game asks next: the same piece goes on capturing while the
// list was narrowed to such captures, it can capture again and it was not crowned.
void skok(int strana, unsigned char od, unsigned char ka, unsigned char zuzeno, bool zajeti,
          std::vector<unsigned char>& cesta, const Navstevnik& navstev) {
  ulozeni a_p, b_p;
  HRAJ(od, ka, a_p, b_p);
  cesta.push_back(ka);
  plocha dal;
  const unsigned char dal_zuzeno = zuzeno ? TAH(dal, strana, 1, ka) : 0;
  if (zuzeno && brani != 0 && vznik == 0) {
    navstev(cesta, zajeti, false);
    for (int x = 0; dal[x] != KONEC_SEZNAMU; x += 2)
      skok(strana, dal[x], dal[x + 1], dal_zuzeno, zajeti, cesta, navstev);
  } else {
    navstev(cesta, zajeti, true);
  }
  cesta.pop_back();
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
}

void projdi(int strana, const Navstevnik& navstev) {
  plocha dej;
  const unsigned char zuzeno = TAH(dej, strana, 0, 0);
  const bool zajeti = brani != 0;
  std::vector<unsigned char> cesta;
  for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2) {
    cesta.assign(1, dej[x]);
    skok(strana, dej[x], dej[x + 1], zuzeno, zajeti, cesta, navstev);
  }
}

const char* jmeno_strany(int strana) { return strana == 1 ? "White" : "Black"; }

}  // namespace

std::vector<CelyTah> cele_tahy(int strana) {
  std::vector<CelyTah> tahy;
  projdi(strana, [&tahy](const std::vector<unsigned char>& cesta, bool zajeti, bool cely) {
    if (!cely) return;
    CelyTah& t = tahy.emplace_back();
    t.ctverce = cesta;
    t.brani = zajeti;
    std::memcpy(t.deska, pole + 9, 64);
  });
  return tahy;
}

std::string text_ctverce(unsigned char s) {
  return {static_cast<char>(sloupec_ctverce(s) | 0x20), radek_ctverce(s)};
}

std::string text_tahu(const std::vector<unsigned char>& ctverce, bool brani) {
  std::string text;
  for (unsigned char s : ctverce) {
    if (!text.empty()) text += brani ? 'x' : '-';
    text += text_ctverce(s);
  }
  return text;
}

Partie partie_ze_zaznamu() {
  unsigned char konec[83];
  std::memcpy(konec, pole, sizeof konec);
  Partie partie;
  std::memcpy(partie.zacatek.deska, pole, sizeof konec);
  partie.zacatek.strana = hrac;
  const int snimku = u_vratit / SNIMEK;
  for (int k = 0; k < snimku; ++k) {
    const unsigned char* snimek = vratit + k * SNIMEK;
    const int strana = snimek[0] == 1 ? 2 : 1;  // the snapshot names the side after the move
    std::memcpy(pole + 9, snimek + 2, 64);
    if (k == 0) {
      std::memcpy(partie.zacatek.deska, pole, sizeof konec);
      partie.zacatek.strana = strana;
    }
    const bool posledni = k + 1 == snimku;
    const unsigned char* potom = posledni ? konec + 9 : vratit + (k + 1) * SNIMEK + 2;
    const int dalsi = posledni ? (brani_3 ? strana : 3 - strana) : 3 - strana;
    const int ma_tahnout = posledni ? hrac : (vratit[(k + 1) * SNIMEK] == 1 ? 2 : 1);
    const std::string kde = "the take-back record is not a game: step " + std::to_string(k + 1);
    if (ma_tahnout != dalsi) throw ChybaVstupu(kde + " is followed by the wrong side to move");
    bool nalezeno = false;
    projdi(strana, [&](const std::vector<unsigned char>& cesta, bool zajeti, bool cely) {
      // A game saved in the middle of a capture ends with the jumps made so far.
      if (nalezeno || cely == (posledni && brani_3 == 1) || std::memcmp(pole + 9, potom, 64) != 0) return;
      if (cely) {
        CelyTah& t = partie.tahy.emplace_back();
        t.ctverce = cesta;
        t.brani = zajeti;
        std::memcpy(t.deska, potom, 64);
        nalezeno = true;
      } else if (cesta.back() == vvv) {
        partie.rozehrany = "the capture " + text_tahu(cesta, true) + " is under way";
        nalezeno = true;
      }
    });
    if (!nalezeno)
      throw ChybaVstupu(kde + ": no move of " + jmeno_strany(strana) + " leads to the board after it");
  }
  // The record started again at this capture's first jump: only where it stands is known.
  if (snimku == 0 && brani_3)
    partie.rozehrany = "a capture is under way with the piece on " + text_ctverce(static_cast<unsigned char>(vvv));
  std::memcpy(pole, konec, sizeof konec);
  return partie;
}

void zahraj(const CelyTah& tah) {
  hrac = hrac == 1 ? 2 : 1;
  uloz_snimek();
  ulozeni a_p, b_p;
  for (size_t i = 0; i + 1 < tah.ctverce.size(); ++i) HRAJ(tah.ctverce[i], tah.ctverce[i + 1], a_p, b_p);
  brani_3 = 0;
  vvv = tah.ctverce.back();
  if (u_vratit > 10 * SNIMEK) test_opakovani();
}
