#include "tests/reference/korpus.h"

#include <cstring>
#include <set>
#include <vector>

namespace korpus {

namespace {

// splitmix64: the same numbers on every machine and library, unlike <random>'s distributions.
struct Nahoda {
  unsigned long long stav;
  unsigned long long dalsi() {
    unsigned long long z = (stav += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int pod(int n) { return static_cast<int>(dalsi() % static_cast<unsigned long long>(n)); }
};

// Games are cut here; random play rarely gets so far.
constexpr int NEJVIC_PULTAHU = 200;
// A quarter of the moves are the computer's at this many plies.
constexpr int PULTY_HRACE = 3;
// The take-back record holds 484 snapshots; the next one starts it again empty.
constexpr int NEJVIC_SNIMKU = 484;

void zacatek(vzor::Uloha& hra) {
  std::memset(hra.deska, 0, sizeof hra.deska);
  for (int s = 0; s <= 81; ++s) hra.deska[s] = 15;
  for (int r = 0; r < 8; ++r)
    for (int f = r % 2; f < 8; f += 2) hra.deska[9 + 8 * r + f] = r < 3 ? 1 : r > 4 ? 5 : 0;
}

// An ending to play from: a king a side and up to two more pieces each, men short of their far
// rank, on squares drawn at random. Games from the start seldom end with kings on both sides.
void koncovka(vzor::Uloha& hra, Nahoda& nahoda) {
  zacatek(hra);
  for (int s = 9; s <= 72; ++s)
    if (hra.deska[s] != 15) hra.deska[s] = 0;
  for (int strana = 1; strana <= 2; ++strana) {
    const int kusu = 1 + nahoda.pod(3);
    for (int i = 0; i < kusu; ++i) {
      const bool kral = i == 0 || nahoda.pod(2) == 0;
      int s;
      do {
        s = 9 + nahoda.pod(64);
      } while (hra.deska[s] != 0 || (!kral && (strana == 1 ? s >= 66 : s <= 15)));
      hra.deska[s] = static_cast<unsigned char>(strana == 1 ? (kral ? 2 : 1) : (kral ? 6 : 5));
    }
  }
  hra.hrac = 1 + nahoda.pod(2);
}

int tahu(const unsigned char* dej) {
  int n = 0;
  while (dej[2 * n] != 99) ++n;
  return n;
}

// The kinds of the position on vzor::pole.
unsigned druhy(const vzor::Uloha& hra) {
  const int styl = hra.styl;
  unsigned d = 1u << (hra.hrac == 1 ? BILY_TAHNE : CERNY_TAHNE);
  d |= 1u << (styl == 11 ? NORMAL : ZRAVA);
  int bili = 0, cerni = 0, bile_damy = 0, cerne_damy = 0;
  for (int s = 9; s <= 72; ++s) {
    const unsigned char c = vzor::pole[s];
    bili += c == 1 || c == 2;
    cerni += c == 5 || c == 6;
    bile_damy += c == 2;
    cerne_damy += c == 6;
  }
  if (bile_damy > 0) d |= 1u << BILE_DAMY;
  if (cerne_damy > 0) d |= 1u << CERNE_DAMY;
  if (bili + cerni <= 6) d |= 1u << MALO_KAMENU;
  if (vzor::zahajeni(hra)) d |= 1u << ZAHAJENI;
  else if (hra.snimku <= 1) d |= 1u << ROZESTAVENA;
  if (hra.brani_3 != 0) d |= 1u << POKRACUJE;
  vzor::plocha dej;
  const unsigned char pokracuje =
      vzor::TAH(dej, hra.hrac, hra.brani_3, static_cast<unsigned char>(hra.vvv));
  const int brani = vzor::brani;
  if (brani != 0 && hra.brani_3 == 0) d |= 1u << BRANI;
  if (styl != 11) return d;
  const bool tenka = (bili <= 2 && cerni <= 2) ||
                     (((bili == 3 && cerni == 2) || (bili == 2 && cerni == 3)) &&
                      bile_damy == cerne_damy);
  if (brani == 0 && bile_damy > 0 && cerne_damy > 0 && tenka) d |= 1u << REMIZA;
  if (pokracuje == 0) {
    for (int x = 0; dej[x] != 99; x += 2) {
      vzor::ulozeni a_p, b_p;
      vzor::HRAJ(dej[x], dej[x + 1], a_p, b_p);
      vzor::plocha odpovedi;
      vzor::TAH(odpovedi, 3 - hra.hrac, 0, 0);
      const bool bere = vzor::brani != 0;
      for (int i = 0; a_p[i] != 99; ++i) vzor::pole[a_p[i]] = b_p[i];
      if (bere) {
        d |= 1u << MATERIAL2;
        break;
      }
    }
  }
  return d;
}

}  // namespace

void hraj(vzor::Uloha& hra, unsigned char odkud, unsigned char kam) {
  if (hra.brani_3 == 0) {
    if (hra.snimku == 0) {
      hra.prvni_snimek[0] = static_cast<unsigned char>(3 - hra.hrac);
      std::memcpy(hra.prvni_snimek + 2, hra.deska + 9, 64);
    }
    if (++hra.snimku > NEJVIC_SNIMKU) hra.snimku = 0;
  }
  std::memcpy(vzor::pole, hra.deska, sizeof hra.deska);
  vzor::plocha navrat;
  const unsigned char lotus =
      vzor::TAH(navrat, hra.hrac, hra.brani_3, static_cast<unsigned char>(hra.vvv));
  hra.hrac = 3 - hra.hrac;
  hra.brani_3 = lotus;
  hra.vvv = kam;
  vzor::ulozeni a_p, b_p;
  vzor::HRAJ(odkud, kam, a_p, b_p);
  hra.stary_smer = vzor::stary_smer;
  if (hra.brani_3 == 1) {
    hra.hrac = 3 - hra.hrac;
    vzor::TAH(navrat, hra.hrac, 1, kam);
    if (vzor::brani == 0 || vzor::vznik == 1) {
      hra.hrac = 3 - hra.hrac;
      hra.brani_3 = 0;
    }
  }
  if (hra.brani_3 == 0) hra.vvv = 0;
  std::memcpy(hra.deska, vzor::pole, sizeof hra.deska);
}

std::string ctverec(int s) {
  return {static_cast<char>('a' + (s - 9) % 8), static_cast<char>('1' + (s - 9) / 8)};
}

const char* jmeno(Druh druh) {
  static const char* const jmena[POCET_DRUHU] = {
      "capture under way", "capture", "White to move", "Black to move", "White kings",
      "Black kings", "reply captures", "draw offer", "six pieces or fewer",
      "drawn opening", "set-up's first moves", "normal style", "zrava style"};
  return jmena[druh];
}

std::vector<Polozka> vytvor(int pocet, unsigned long long semeno) {
  std::vector<Polozka> korpus;
  std::set<std::string> videne;
  const auto pridej = [&](const vzor::Uloha& u) {
    if (static_cast<int>(korpus.size()) >= pocet) return;
    // The back step counts only for a capture under way; elsewhere it is whatever the last
    // move left, which the search must not mind either.
    std::string klic(reinterpret_cast<const char*>(u.deska + 9), 64);
    klic += {static_cast<char>(u.hrac), static_cast<char>(u.styl), static_cast<char>(u.brani_3),
             static_cast<char>(u.vvv), static_cast<char>(u.brani_3 != 0 ? u.stary_smer : 0)};
    std::memcpy(vzor::pole, u.deska, sizeof u.deska);
    if (videne.insert(klic).second) korpus.push_back({u, druhy(u)});
  };
  // Every capture under way that the jumps from hra lead to, of which a game plays one line:
  // they are the positions the engine was found wrong in.
  const auto vetve = [&](const auto& vetve, const vzor::Uloha& hra) -> void {
    std::memcpy(vzor::pole, hra.deska, sizeof hra.deska);
    vzor::plocha dej;
    if (vzor::TAH(dej, hra.hrac, hra.brani_3, static_cast<unsigned char>(hra.vvv)) == 0) return;
    for (int x = 0; dej[x] != 99; x += 2) {
      vzor::Uloha dalsi = hra;
      hraj(dalsi, dej[x], dej[x + 1]);
      if (dalsi.brani_3 == 0) continue;
      pridej(dalsi);
      vetve(vetve, dalsi);
    }
  };
  Nahoda nahoda{semeno};
  for (int partie = 0; static_cast<int>(korpus.size()) < pocet; ++partie) {
    vzor::Uloha hra;
    hra.styl = partie % 2 == 0 ? 11 : 36;
    if (partie % 3 == 2)
      koncovka(hra, nahoda);
    else
      zacatek(hra);
    for (int pultah = 0; pultah < NEJVIC_PULTAHU && static_cast<int>(korpus.size()) < pocet;
         ++pultah) {
      pridej(hra);
      if (hra.brani_3 == 0) vetve(vetve, hra);
      std::memcpy(vzor::pole, hra.deska, sizeof hra.deska);
      vzor::plocha navrat;
      vzor::TAH(navrat, hra.hrac, hra.brani_3, static_cast<unsigned char>(hra.vvv));
      const int n = tahu(navrat);
      if (n == 0) break;
      int k = nahoda.pod(n);
      const int volba = nahoda.pod(4);
      if (volba == 0) {
        vzor::Uloha u = hra;
        u.max_pulty = PULTY_HRACE;
        const vzor::Volba v = vzor::pocitac(u, static_cast<unsigned>(partie));
        for (k = 0; navrat[2 * k] != v.odkud || navrat[2 * k + 1] != v.kam;) ++k;
      } else if (volba >= 2) {
        // A move that lets the opponent jump more than once, where there is one: random play
        // seldom leaves such a capture, and the search of one going on is what needs judging.
        std::vector<int> nabidky;
        for (int i = 0; i < n; ++i) {
          vzor::Uloha dalsi = hra;
          hraj(dalsi, navrat[2 * i], navrat[2 * i + 1]);
          vzor::plocha dej;
          if (dalsi.hrac != hra.hrac && vzor::TAH(dej, dalsi.hrac, 0, 0) == 1) nabidky.push_back(i);
        }
        if (!nabidky.empty()) k = nabidky[nahoda.pod(static_cast<int>(nabidky.size()))];
      }
      hraj(hra, navrat[2 * k], navrat[2 * k + 1]);
    }
  }
  return korpus;
}

std::string text(const vzor::Uloha& uloha) {
  std::string bili, cerni;
  for (int s = 9; s <= 72; ++s) {
    const unsigned char c = uloha.deska[s];
    if (c != 1 && c != 2 && c != 5 && c != 6) continue;
    std::string& seznam = c <= 2 ? bili : cerni;
    if (!seznam.empty()) seznam += ',';
    if (c == 2 || c == 6) seznam += 'K';
    seznam += ctverec(s);
  }
  return std::string(uloha.hrac == 1 ? "W" : "B") + ":W" + bili + ":B" + cerni;
}

std::string prikaz(const vzor::Uloha& uloha, int pulty, int vlakna) {
  std::string p = "build/dama-engine search --style " +
                  std::string(uloha.styl == 11 ? "normal" : "zrava") + " --depth " +
                  std::to_string(pulty) + " --threads " + std::to_string(vlakna) + " '" +
                  text(uloha) + "'";
  if (uloha.brani_3 != 0) p += " --continue " + ctverec(uloha.vvv);
  if (uloha.stary_smer != 0) p += " --back-step " + std::to_string(uloha.stary_smer);
  return p;
}

std::string radek(const vzor::Iterace& it) {
  std::string r = "{\"plies\":" + std::to_string(it.pulty) + ",\"moves\":[";
  for (size_t i = 0; i < it.trojice.size(); ++i) {
    std::string tah = ctverec(it.dej[2 * i]) + (it.brani ? 'x' : '-') + ctverec(it.dej[2 * i + 1]);
    for (char& c : tah) c = static_cast<char>(c >= 'a' && c <= 'h' ? c - 'a' + 'A' : c);
    const vzor::Trojice& t = it.trojice[i];
    r += std::string(i > 0 ? "," : "") + "[\"" + tah + "\"," + std::to_string(t.hodnoceni) + ',' +
         std::to_string(t.pozice) + ',' + std::to_string(t.material) + ']';
  }
  return r + "],\"nodes\":" + std::to_string(it.uzly) + "}";
}

}  // namespace korpus
