#include "invarianty.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "engine/dmysleni.h"
#include "engine/retez.h"
#include "engine/zasobarna.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"

namespace {



bool bily(unsigned char kod) { return kod == BILY_K || kod == BILA_D; }
bool cerny(unsigned char kod) { return kod == CERNY_K || kod == CERNA_D; }

std::string jmeno_ctverce(int s) {
  if (s < 9 || s > 72) return "element " + std::to_string(s);
  return {sloupec_ctverce(s), radek_ctverce(s)};
}

// A list of n bytes holds its end mark, or has never been written.
bool ukoncen(const unsigned char* seznam, size_t n, unsigned char znacka) {
  return std::find(seznam, seznam + n, znacka) != seznam + n ||
         std::all_of(seznam, seznam + n, [](unsigned char b) { return b == 0; });
}

struct Seznam {
  const char* jmeno;
  const unsigned char* data;
  size_t velikost;
  unsigned char znacka;
};

}  // namespace

std::string chyba_desky(const unsigned char* deska) {
  for (int s = 0; s <= 82; ++s) {
    const unsigned char kod = deska[s];
    if (s == 82) {
      if (kod != 0) return "element 82 holds " + std::to_string(kod);
    } else if (!tmave(s)) {
      if (kod != MIMO) return jmeno_ctverce(s) + " holds " + std::to_string(kod) + ", not 15";
    } else if (kod != PRAZDNE && !bily(kod) && !cerny(kod)) {
      return jmeno_ctverce(s) + " holds the code " + std::to_string(kod);
    }
  }
  const Kameny k = spocitej(deska);
  if (k.bile > 12) return std::to_string(k.bile) + " White pieces";
  if (k.cerne > 12) return std::to_string(k.cerne) + " Black pieces";
  return {};
}

std::string chyba_korunovace(const unsigned char* deska) {
  for (int s : {66, 68, 70, 72})
    if (deska[s] == BILY_K) return "a White man on " + jmeno_ctverce(s);
  for (int s : {9, 11, 13, 15})
    if (deska[s] == CERNY_K) return "a Black man on " + jmeno_ctverce(s);
  return {};
}

Kameny spocitej(const unsigned char* deska) {
  Kameny k;
  for (int s = 9; s <= 72; ++s) {
    if (!tmave(s)) continue;
    k.bile += bily(deska[s]);
    k.cerne += cerny(deska[s]);
  }
  return k;
}

std::string chyba_seznamu() {
  const std::initializer_list<Seznam> seznamy = {
      {"navrat", navrat, sizeof navrat, KONEC_SEZNAMU},
      {"dej_1a", dej_1a, sizeof dej_1a, KONEC_SEZNAMU},
  };
  for (const Seznam& s : seznamy)
    if (!ukoncen(s.data, s.velikost, s.znacka)) return std::string(s.jmeno) + " has no end mark";
  std::string chyba;
  seznamy_retezu([&](const std::string& jmeno, const unsigned char* data, size_t velikost) {
    if (chyba.empty() && !ukoncen(data, velikost, KONEC_SEZNAMU)) chyba = jmeno + " has no end mark";
  });
  if (!chyba.empty()) return chyba;
  if (plavacek != 0) return "the position store holds " + std::to_string(plavacek) + " bytes";
  if (u_vratit < 0 || u_vratit > NEJVIC_ZAZNAMU || u_vratit % SNIMEK != 0)
    return "u_vratit is " + std::to_string(u_vratit);
  return {};
}

UlozenyStav UlozenyStav::ted(bool s_hodinami) {
  UlozenyStav stav;
  auto pridej = [&stav](const char* jmeno, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    stav.bajty.insert(stav.bajty.end(), b, b + n);
    stav.polozky.emplace_back(jmeno, n);
  };
#define DAMA_POLE(g) pridej(#g, &g, sizeof g)
  if (s_hodinami) {
    const int8_t bezici = cas_turnaj.load();
    DAMA_POLE(cas_tur_b);
    DAMA_POLE(b_sec_1);
    DAMA_POLE(b_sec_2);
    DAMA_POLE(b_min_1);
    DAMA_POLE(b_min_2);
    DAMA_POLE(cas_tur_c);
    DAMA_POLE(c_sec_1);
    DAMA_POLE(c_sec_2);
    DAMA_POLE(c_min_1);
    DAMA_POLE(c_min_2);
    pridej("cas_turnaj", &bezici, sizeof bezici);
    DAMA_POLE(cas_konec_b);
    DAMA_POLE(cas_konec_c);
    DAMA_POLE(muj_tah);
  }
  DAMA_POLE(hrac);
  DAMA_POLE(remiza);
  DAMA_POLE(brani_3);
  DAMA_POLE(rotace);
  DAMA_POLE(mod);
  DAMA_POLE(styl);
  DAMA_POLE(cas_n[0]);
  DAMA_POLE(t_turnaj);
  DAMA_POLE(vvv);
  DAMA_POLE(u_vratit);
  DAMA_POLE(odkud);
  DAMA_POLE(kam);
  pridej("tah_a", tah_a, 6);
  pridej("pole", pole, 83);
#undef DAMA_POLE
  const size_t zaznam = vratit && u_vratit >= 0 && u_vratit < VELIKOST_VRATIT ? u_vratit + 1 : 0;
  pridej("vratit", vratit, zaznam);
  return stav;
}

std::string rozdil(const UlozenyStav& a, const UlozenyStav& b) {
  size_t od = 0;
  for (size_t i = 0; i < a.polozky.size() && i < b.polozky.size(); ++i) {
    const auto [jmeno, n] = a.polozky[i];
    if (std::strcmp(jmeno, b.polozky[i].first) != 0) return "the fields differ";
    if (n != b.polozky[i].second) return std::string(jmeno) + " has another length";
    if (std::memcmp(a.bajty.data() + od, b.bajty.data() + od, n) != 0) return jmeno;
    od += n;
  }
  return a.polozky.size() == b.polozky.size() ? std::string() : "the fields differ";
}

std::string text_pozice() {
  std::string bili, cerni;
  for (int s = 9; s <= 72; ++s) {
    const unsigned char kod = pole[s];
    if (kod == PRAZDNE || kod == MIMO) continue;
    std::string& seznam = kod == BILY_K || kod == BILA_D ? bili : cerni;
    if (!seznam.empty()) seznam += ',';
    if (kod == BILA_D || kod == CERNA_D) seznam += 'K';
    seznam += static_cast<char>(sloupec_ctverce(s) + 'a' - 'A');
    seznam += radek_ctverce(s);
  }
  return std::string(hrac == 2 ? "B" : "W") + ":W" + bili + ":B" + cerni;
}
