/*
 * Lets the rules, which work on globals, serve many games: nacti puts a Deska into them, a routine
 * of core/ runs, and uloz copies the outcome back after a move. A field of Deska that the rules
 * change belongs in both. konec_pravidel only loads, as it plays nothing.
 */
#include "tools/dama-server/pravidla.h"

#include <algorithm>
#include <cstring>

#include "core/stav.h"
#include "display/zaznam.h"
#include "game/partie.h"

namespace {

void nacti(const Deska& d) {
  std::memcpy(pole, d.pole, sizeof d.pole);
  hrac = d.hrac;
  remiza = d.remiza;
  // Deska does not carry this one, so it is cleared lest the game loaded before leave its value.
  brani_3 = 0;
  std::copy(d.zaznam.begin(), d.zaznam.end(), vratit);
  u_vratit = static_cast<int>(d.zaznam.size());
}

void uloz(Deska& d) {
  std::memcpy(d.pole, pole, sizeof d.pole);
  d.hrac = hrac;
  d.remiza = remiza;
  d.zaznam.assign(vratit, vratit + u_vratit);
}

}  // namespace

Deska nova_deska(const Pozice& zacatek) {
  Deska d;
  d.zacatek = zacatek;
  // Bytes the start position does not cover stay MIMO.
  std::memset(d.pole, MIMO, sizeof d.pole);
  std::memcpy(d.pole, zacatek.deska, sizeof zacatek.deska);
  d.hrac = zacatek.strana;
  return d;
}

bool zahraj_cestu(Deska& deska, const std::vector<unsigned char>& cesta) {
  nacti(deska);
  for (const CelyTah& tah : cele_tahy(hrac)) {
    if (tah.ctverce != cesta) continue;
    zahraj(tah);
    uloz(deska);
    return true;
  }
  return false;
}

KonecPravidel konec_pravidel(const Deska& deska) {
  // Needs only the counter, so it comes before the load, and repetition goes before having no
  // move.
  if (deska.remiza == 20) return KonecPravidel::OPAKOVANI;
  nacti(deska);
  return cele_tahy(hrac).empty() ? KonecPravidel::BEZ_TAHU : KonecPravidel::ZADNY;
}

std::vector<std::string> text_cesty(const std::vector<unsigned char>& cesta) {
  std::vector<std::string> text;
  for (unsigned char s : cesta) text.push_back(text_ctverce(s));
  return text;
}
