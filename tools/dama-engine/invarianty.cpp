#include "invarianty.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "display/tahy.h"
#include "engine/dmysleni.h"
#include "engine/retez.h"
#include "engine/zasobarna.h"
#include "display/zaznam.h"

namespace {


bool tmave(int s) { return s >= 9 && s <= 72 && ((s - 9) / 8 + (s - 9) % 8) % 2 == 0; }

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
      {"dej_z", dej_z, sizeof dej_z, KONEC_SEZNAMU},
      {"dej_1b", dej_1b, sizeof dej_1b, KONEC_SEZNAMU},
      {"dej_2a", dej_2a, sizeof dej_2a, KONEC_SEZNAMU},
      {"dej_2b", dej_2b, sizeof dej_2b, KONEC_SEZNAMU},
      {"dej_3a", dej_3a, sizeof dej_3a, KONEC_SEZNAMU},
      {"dej_3b", dej_3b, sizeof dej_3b, KONEC_SEZNAMU},
      {"dej_4a", dej_4a, sizeof dej_4a, KONEC_SEZNAMU},
      {"dej_4b", dej_4b, sizeof dej_4b, KONEC_SEZNAMU},
      {"dej_5a", dej_5a, sizeof dej_5a, KONEC_SEZNAMU},
      {"dej_5b", dej_5b, sizeof dej_5b, KONEC_SEZNAMU},
      {"dej_6a", dej_6a, sizeof dej_6a, KONEC_SEZNAMU},
      {"dej_6b", dej_6b, sizeof dej_6b, KONEC_SEZNAMU},
      {"dej_7a", dej_7a, sizeof dej_7a, KONEC_SEZNAMU},
      {"dej_7b", dej_7b, sizeof dej_7b, KONEC_SEZNAMU},
      {"dej_8a", dej_8a, sizeof dej_8a, KONEC_SEZNAMU},
      {"dej_8b", dej_8b, sizeof dej_8b, KONEC_SEZNAMU},
      {"dej_9a", dej_9a, sizeof dej_9a, KONEC_SEZNAMU},
      {"dej_9b", dej_9b, sizeof dej_9b, KONEC_SEZNAMU},
      {"dej_m", dej_m, sizeof dej_m, KONEC_SEZNAMU},
      {"a_p_z", a_p_z, sizeof a_p_z, KONEC_SEZNAMU},
      {"a_p_1b", a_p_1b, sizeof a_p_1b, KONEC_SEZNAMU},
      {"a_p_2a", a_p_2a, sizeof a_p_2a, KONEC_SEZNAMU},
      {"a_p_2b", a_p_2b, sizeof a_p_2b, KONEC_SEZNAMU},
      {"a_p_3a", a_p_3a, sizeof a_p_3a, KONEC_SEZNAMU},
      {"a_p_3b", a_p_3b, sizeof a_p_3b, KONEC_SEZNAMU},
      {"a_p_4a", a_p_4a, sizeof a_p_4a, KONEC_SEZNAMU},
      {"a_p_4b", a_p_4b, sizeof a_p_4b, KONEC_SEZNAMU},
      {"a_p_5a", a_p_5a, sizeof a_p_5a, KONEC_SEZNAMU},
      {"a_p_5b", a_p_5b, sizeof a_p_5b, KONEC_SEZNAMU},
      {"a_p_6a", a_p_6a, sizeof a_p_6a, KONEC_SEZNAMU},
      {"a_p_6b", a_p_6b, sizeof a_p_6b, KONEC_SEZNAMU},
      {"a_p_7a", a_p_7a, sizeof a_p_7a, KONEC_SEZNAMU},
      {"a_p_7b", a_p_7b, sizeof a_p_7b, KONEC_SEZNAMU},
      {"a_p_8a", a_p_8a, sizeof a_p_8a, KONEC_SEZNAMU},
      {"a_p_8b", a_p_8b, sizeof a_p_8b, KONEC_SEZNAMU},
      {"a_p_9a", a_p_9a, sizeof a_p_9a, KONEC_SEZNAMU},
      {"a_p_9b", a_p_9b, sizeof a_p_9b, KONEC_SEZNAMU},
      {"a_p_m", a_p_m, sizeof a_p_m, KONEC_SEZNAMU},
      {"b_p_z", b_p_z, sizeof b_p_z, KONEC_SEZNAMU},
      {"b_p_1b", b_p_1b, sizeof b_p_1b, KONEC_SEZNAMU},
      {"b_p_2a", b_p_2a, sizeof b_p_2a, KONEC_SEZNAMU},
      {"b_p_2b", b_p_2b, sizeof b_p_2b, KONEC_SEZNAMU},
      {"b_p_3a", b_p_3a, sizeof b_p_3a, KONEC_SEZNAMU},
      {"b_p_3b", b_p_3b, sizeof b_p_3b, KONEC_SEZNAMU},
      {"b_p_4a", b_p_4a, sizeof b_p_4a, KONEC_SEZNAMU},
      {"b_p_4b", b_p_4b, sizeof b_p_4b, KONEC_SEZNAMU},
      {"b_p_5a", b_p_5a, sizeof b_p_5a, KONEC_SEZNAMU},
      {"b_p_5b", b_p_5b, sizeof b_p_5b, KONEC_SEZNAMU},
      {"b_p_6a", b_p_6a, sizeof b_p_6a, KONEC_SEZNAMU},
      {"b_p_6b", b_p_6b, sizeof b_p_6b, KONEC_SEZNAMU},
      {"b_p_7a", b_p_7a, sizeof b_p_7a, KONEC_SEZNAMU},
      {"b_p_7b", b_p_7b, sizeof b_p_7b, KONEC_SEZNAMU},
      {"b_p_8a", b_p_8a, sizeof b_p_8a, KONEC_SEZNAMU},
      {"b_p_8b", b_p_8b, sizeof b_p_8b, KONEC_SEZNAMU},
      {"b_p_9a", b_p_9a, sizeof b_p_9a, KONEC_SEZNAMU},
      {"b_p_9b", b_p_9b, sizeof b_p_9b, KONEC_SEZNAMU},
      {"b_p_m", b_p_m, sizeof b_p_m, KONEC_SEZNAMU},
  };
  for (const Seznam& s : seznamy)
    if (!ukoncen(s.data, s.velikost, s.znacka)) return std::string(s.jmeno) + " has no end mark";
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
