/*
 * Turns position text into an 83-element board and puts such a board on the live one.
 * precti_pozici splits the text at its colons and has precti_seznam read each list into one shared
 * Pozice, so a square claimed by both sides is noticed too. Bad text comes back as a message with
 * pole untouched; postav is a separate call for a good Pozice.
 */
#include "core/notace.h"

#include <cstring>

#include "core/stav.h"

namespace {

constexpr int NEJVIC_KAMENU = 12;

std::string chyba_ctverce(std::string_view ctverec, const char* co) {
  return "square " + std::string(ctverec) + " " + co;
}

// One side's list after its W or B; returns an empty string when it is well formed.
std::string precti_seznam(std::string_view seznam, int strana, Pozice& pozice) {
  const char* jmeno = strana == 1 ? "White" : "Black";
  if (seznam.empty()) return {};
  int kusu = 0;
  size_t zacatek = 0;
  while (true) {
    const size_t carka = seznam.find(',', zacatek);
    std::string_view polozka = seznam.substr(zacatek, carka == std::string_view::npos
                                                           ? std::string_view::npos
                                                           : carka - zacatek);
    // A trailing comma is caught here as well: for "c3," the second round starts at 3, the end of
    // the list, and gets an empty entry.
    if (polozka.empty()) return std::string("empty entry in the ") + jmeno + " list";
    const bool kral = polozka[0] == 'K';
    std::string_view text = kral ? polozka.substr(1) : polozka;
    if (text.size() != 2 || !((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z')) ||
        text[1] < '0' || text[1] > '9')
      return "bad square \"" + std::string(polozka) + "\" in the " + jmeno + " list";
    const unsigned char s = precti_ctverec(text);
    // 0 stands for both a light square and one off the board, so the text is looked at again: b3
    // has file 1 and rank 2, an odd sum, and is light, while j3 does not exist.
    if (s == 0) {
      const char f = static_cast<char>(text[0] | 0x20);
      if (f >= 'a' && f <= 'h' && text[1] >= '1' && text[1] <= '8')
        return chyba_ctverce(text, "is a light square");
      return chyba_ctverce(text, "does not exist");
    }
    if (pozice.deska[s] != PRAZDNE) return chyba_ctverce(text, "is given twice");
    const int rada = (s - 9) / 8;
    // korunovace relies on no man standing on its far rank; a king may stand there.
    if (!kral && strana == 1 && rada == 7) return chyba_ctverce(text, "holds a White man on rank 8");
    if (!kral && strana == 2 && rada == 0) return chyba_ctverce(text, "holds a Black man on rank 1");
    if (++kusu > NEJVIC_KAMENU) return std::string("more than 12 ") + jmeno + " pieces";
    pozice.deska[s] = strana == 1 ? (kral ? BILA_D : BILY_K) : (kral ? CERNA_D : CERNY_K);
    if (carka == std::string_view::npos) return {};
    zacatek = carka + 1;
  }
}

}  // namespace

unsigned char precti_ctverec(std::string_view text) {
  if (text.size() != 2) return 0;
  const int f = (text[0] | 0x20) - 'a';
  const int r = text[1] - '1';
  // Dark squares have an even sum: c3 gives f = 2 and r = 2, hence the index 9 + 16 + 2 = 27.
  if (f < 0 || f > 7 || r < 0 || r > 7 || (f + r) % 2 != 0) return 0;
  return static_cast<unsigned char>(9 + 8 * r + f);
}

CteniPozice precti_pozici(std::string_view text) {
  Pozice pozice;
  std::memcpy(pozice.deska, zakladni_postaveni, sizeof pozice.deska);
  pozice.strana = 1;
  if (text == "start") return {pozice, {}};

  // The light squares and the rim keep their 15 from the opening board; the dark squares are
  // emptied for the lists.
  for (int s = 9; s <= 72; ++s)
    if (pozice.deska[s] != MIMO) pozice.deska[s] = PRAZDNE;
  const size_t prvni = text.find(':');
  const size_t druha = prvni == std::string_view::npos ? prvni : text.find(':', prvni + 1);
  if (druha == std::string_view::npos || text.find(':', druha + 1) != std::string_view::npos)
    return {std::nullopt, "a position is \"start\" or <side>:W<list>:B<list>"};
  const std::string_view strana = text.substr(0, prvni);
  const std::string_view bili = text.substr(prvni + 1, druha - prvni - 1);
  const std::string_view cerni = text.substr(druha + 1);
  if (strana != "W" && strana != "B")
    return {std::nullopt, "the side to move must be W or B, not \"" + std::string(strana) + "\""};
  if (bili.empty() || bili[0] != 'W')
    return {std::nullopt, "the list after the first colon must start with W"};
  if (cerni.empty() || cerni[0] != 'B')
    return {std::nullopt, "the list after the second colon must start with B"};
  pozice.strana = strana == "W" ? 1 : 2;
  for (const auto& [seznam, barva] : {std::pair{bili.substr(1), 1}, std::pair{cerni.substr(1), 2}}) {
    std::string chyba = precti_seznam(seznam, barva, pozice);
    if (!chyba.empty()) return {std::nullopt, chyba};
  }
  return {pozice, {}};
}

// Writes the calling thread's pole; hrac is not set from pozice.strana, so that is left to the
// caller.
void postav(const Pozice& pozice) { std::memcpy(pole, pozice.deska, sizeof pozice.deska); }
