// Move generation, worked on bit masks of the board (bit i stands for element 9 + i, see maska).
// A diagonal step is a shift by 7 or 9. A step that runs off a file lands on a light square and
// one that runs off the board leaves the mask; no mask of pieces or empty squares holds either,
// so the masks stop at the edge exactly as the board's rim of 15 does.
//
// The list is built in place with no bound test: no position can list more than 96 moves. A
// listed move (y, p) is fixed by its landing square p and the direction from p back to y (y is
// the first piece that way, or the second behind an enemy piece for a capture), and the list
// never mixes steps with captures, so it holds at most 4 moves per empty square; a king has at
// most 13 moves. With n pieces of the side that is at most min(13n, 4(32 - n)) <= 96 moves:
// 193 bytes of a 200-byte list.
#include "core/dnovy.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/stav.h"

thread_local constinit int moula = 0;

namespace {

constexpr int SMERY[4] = {7, 9, -7, -9};

constexpr uint64_t bit(int i) { return uint64_t{1} << i; }

}  // namespace

constexpr std::array<std::array<uint64_t, 64>, 4> paprsky = [] {
  std::array<std::array<uint64_t, 64>, 4> t{};
  for (int k = 0; k < 4; ++k) {
    const int dr = SMERY[k] > 0 ? 1 : -1, df = SMERY[k] == 9 || SMERY[k] == -7 ? 1 : -1;
    for (int i = 0; i < 64; ++i)
      for (int r = i / 8 + dr, f = i % 8 + df; r >= 0 && r < 8 && f >= 0 && f < 8; r += dr, f += df)
        t[k][i] |= bit(8 * r + f);
  }
  return t;
}();

namespace {

// A ray's squares nearest first: upwards in bit order, downwards against it.
template <int K>
constexpr int nejblizsi(uint64_t m) {
  return K < 2 ? std::countr_zero(m) : 63 - std::countl_zero(m);
}

// The empty squares from bit i in direction K up to the first square that is not empty, and
// that square in *prekazka (-1 at the edge).
template <int K>
inline uint64_t volna(int i, uint64_t prazdna, int& prekazka) {
  const uint64_t r = paprsky[K][i], plna = r & ~prazdna;
  if (plna == 0) {
    prekazka = -1;
    return r;
  }
  prekazka = nejblizsi<K>(plna);
  return K < 2 ? r & (bit(prekazka) - 1) : r & ~((uint64_t{2} << prekazka) - 1);
}

// Whether a king on bit i can capture in direction K: the first piece it meets is an enemy
// with an empty square right behind it.
template <int K>
inline bool bere(int i, uint64_t prazdna, uint64_t nepratele) {
  int p;
  volna<K>(i, prazdna, p);
  if (p < 0 || !(nepratele >> p & 1)) return false;
  const uint64_t za = paprsky[K][p];
  return za != 0 && (prazdna >> nejblizsi<K>(za) & 1);
}

// The working state of one generation: the next free place in the list, and whether a capture
// has been found. The list is written through local pointers, so that the count is not
// reloaded after every byte the list takes.
struct Sber {
  unsigned char* ahoj;
  int citac;
  unsigned char vem;

  // The first capture drops everything listed before it.
  void prvni_brani() {
    if (vem == 0) citac = 0;
    vem = 1;
  }
  // The moves from y to the squares of m, a run along direction K, nearest first.
  template <int K>
  void vypis(unsigned char y, uint64_t m) {
    if (m == 0) return;
    const int posledni = 9 + (K < 2 ? 63 - std::countl_zero(m) : std::countr_zero(m));
    unsigned char* v = ahoj + citac;
    for (int c = 9 + nejblizsi<K>(m);; c += SMERY[K]) {
      v[0] = y;
      v[1] = static_cast<unsigned char>(c);
      v += 2;
      if (c == posledni) break;
    }
    citac = static_cast<int>(v - ahoj);
  }
};

template <int K>
inline void s_dama(Sber& g, unsigned char y, uint64_t prazdna, uint64_t nepratele) {
  int p;
  const uint64_t kroky = volna<K>(y - 9, prazdna, p);
  if (g.vem == 0) g.vypis<K>(y, kroky);
  if (p < 0 || !(nepratele >> p & 1)) return;
  int q;
  const uint64_t dopady = volna<K>(p, prazdna, q);
  if (dopady == 0) return;
  g.prvni_brani();
  g.vypis<K>(y, dopady);
}

// Inline into generuj, where it is called once a king: left out of line, it costs a call for
// every king of every list.
[[gnu::always_inline]] inline void t_dama(Sber& g, unsigned char y, uint64_t prazdna,
                                          uint64_t nepratele) {
  const bool vse = moula == 0;
  if (vse || stary_smer != 7) s_dama<0>(g, y, prazdna, nepratele);
  if (vse || stary_smer != 9) s_dama<1>(g, y, prazdna, nepratele);
  if (vse || stary_smer != -7) s_dama<2>(g, y, prazdna, nepratele);
  if (vse || stary_smer != -9) s_dama<3>(g, y, prazdna, nepratele);
}

// The order of the scan as a direction of nejblizsi: White from the top, Black from below.
template <int S>
constexpr int sken = S == 1 ? 3 : 0;

// A mask moved n squares back along side S's forward direction (White's forward is up), so
// that a square ahead of a man lands on the man.
template <int S>
constexpr uint64_t zpet(uint64_t m, int n) {
  return S == 1 ? m >> n : m << n;
}

// The men of side S that can capture in direction 7 and 9.
template <int S>
inline uint64_t bere7(uint64_t muzi, uint64_t prazdna, uint64_t nepratele) {
  return muzi & zpet<S>(nepratele, 7) & zpet<S>(prazdna, 14);
}
template <int S>
inline uint64_t bere9(uint64_t muzi, uint64_t prazdna, uint64_t nepratele) {
  return muzi & zpet<S>(nepratele, 9) & zpet<S>(prazdna, 18);
}

// The men's phase: all men in the order of the scan, each in the directions 7 and 9 (forward),
// taken from the masks at once. When some man captures, every step listed before (a king's
// too) is dropped and no later one is listed, so the list is the captures alone.
template <int S>
inline void t_kameny(Sber& g, uint64_t muzi, uint64_t prazdna, uint64_t nepratele) {
  constexpr int d = S == 1 ? 1 : -1;
  uint64_t o7 = bere7<S>(muzi, prazdna, nepratele), o9 = bere9<S>(muzi, prazdna, nepratele);
  int k7 = 14, k9 = 18;
  if ((o7 | o9) != 0) {
    g.prvni_brani();
  } else {
    o7 = muzi & zpet<S>(prazdna, 7);
    o9 = muzi & zpet<S>(prazdna, 9);
    k7 = 7, k9 = 9;
  }
  // A pair is written either way (it fits: the list stays within its bound) and kept by
  // moving on, so that no branch is taken.
  unsigned char* v = g.ahoj + g.citac;
  for (uint64_t a = o7 | o9; a != 0; a ^= bit(nejblizsi<sken<S>>(a))) {
    const int b = nejblizsi<sken<S>>(a);
    const unsigned char y = 9 + b;
    v[0] = y;
    v[1] = static_cast<unsigned char>(y + d * k7);
    v += 2 * (o7 >> b & 1);
    v[0] = y;
    v[1] = static_cast<unsigned char>(y + d * k9);
    v += 2 * (o9 >> b & 1);
  }
  g.citac = static_cast<int>(v - g.ahoj);
}

// Whether the king that jumps from a to b can capture again from b: the board as after the
// jump, with the captured piece gone; the king's start square stays occupied, as the test
// jump leaves it, so the way back is closed.
inline bool dama_dale(unsigned char a, unsigned char b, uint64_t prazdna, uint64_t nepratele) {
  const int smer = KROKY[b - a + 63];
  const int k = b > a ? (smer == 7 ? 0 : 1) : (smer == -7 ? 2 : 3);
  const uint64_t plna = paprsky[k][a - 9] & ~prazdna;
  const int sebrany = k < 2 ? std::countr_zero(plna) : 63 - std::countl_zero(plna);
  prazdna |= bit(sebrany);
  nepratele &= ~bit(sebrany);
  const int i = b - 9;
  return bere<0>(i, prazdna, nepratele) || bere<1>(i, prazdna, nepratele) ||
         bere<2>(i, prazdna, nepratele) || bere<3>(i, prazdna, nepratele);
}

// The narrowing: keeps the captures after which the same piece can capture again. A man goes
// on when the squares ahead of its landing square allow it, which the jump does not change;
// one that lands on its far rank is crowned and never goes on, and no square lies ahead of it.
inline unsigned char zuz(unsigned char* ahoj, bool kameny_tahly, uint64_t muzi_dale,
                         uint64_t prazdna, uint64_t nepratele) {
  int w = 0;
  for (int r = 0; ahoj[r] != KONEC_SEZNAMU; r += 2) {
    const unsigned char a = ahoj[r], b = ahoj[r + 1];
    const bool dale =
        kameny_tahly ? (muzi_dale >> (b - 9) & 1) : dama_dale(a, b, prazdna, nepratele);
    if (dale) {
      ahoj[w] = a;
      ahoj[w + 1] = b;
      w += 2;
    }
  }
  if (w == 0) return 0;
  ahoj[w] = KONEC_SEZNAMU;
  return 1;
}

// The kings in the order of the scan, then the men if no king captures, then the narrowing.
template <int S>
unsigned char generuj(unsigned char* ahoj, uint64_t muzi, uint64_t kralove, uint64_t prazdna,
                      uint64_t nepratele) {
  Sber g{ahoj, 0, 0};
  for (uint64_t m = kralove; m != 0; m ^= bit(nejblizsi<sken<S>>(m)))
    t_dama(g, 9 + nejblizsi<sken<S>>(m), prazdna, nepratele);
  const bool kameny_tahly = g.vem == 0;
  if (kameny_tahly) t_kameny<S>(g, muzi, prazdna, nepratele);
  ahoj[g.citac] = KONEC_SEZNAMU;
  brani = g.vem;
  if (brani != 1) return 0;
  constexpr uint64_t vsude = ~uint64_t{0};
  const uint64_t muzi_dale =
      kameny_tahly ? bere7<S>(vsude, prazdna, nepratele) | bere9<S>(vsude, prazdna, nepratele) : 0;
  return zuz(ahoj, kameny_tahly, muzi_dale, prazdna, nepratele);
}

}  // namespace

bool muze_brat(const Masky& m, int sht) {
  const unsigned char m1 = sht == 1 ? BILY_K : CERNY_K, t1 = sht == 1 ? CERNY_K : BILY_K;
  const uint64_t prazdna = m.kod[PRAZDNE], nepratele = m.strany(t1), muzi = m.kod[m1];
  if ((sht == 1 ? bere7<1>(muzi, prazdna, nepratele) | bere9<1>(muzi, prazdna, nepratele)
                : bere7<2>(muzi, prazdna, nepratele) | bere9<2>(muzi, prazdna, nepratele)) != 0)
    return true;
  for (uint64_t k = m.kod[m1 + 1]; k != 0; k &= k - 1) {
    const int i = std::countr_zero(k);
    if (bere<0>(i, prazdna, nepratele) || bere<1>(i, prazdna, nepratele) ||
        bere<2>(i, prazdna, nepratele) || bere<3>(i, prazdna, nepratele))
      return true;
  }
  return false;
}

uint64_t dosah_damy(int i, uint64_t prazdna) {
  int p;
  return volna<0>(i, prazdna, p) | volna<1>(i, prazdna, p) | volna<2>(i, prazdna, p) |
         volna<3>(i, prazdna, p);
}

unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa,
                  const Masky& kameny) {
  moula = brani_4;
  const unsigned char m1 = sht == 1 ? BILY_K : CERNY_K, m2 = m1 + 1;
  const unsigned char t1 = sht == 1 ? CERNY_K : BILY_K;

  const uint64_t prazdna = kameny.kod[PRAZDNE];
  const uint64_t nepratele = kameny.strany(t1);
  uint64_t muzi = kameny.kod[m1], kralove = kameny.kod[m2];
  if (brani_4 != 0) {
    const uint64_t jen = aaa >= 9 && aaa <= 72 ? bit(aaa - 9) : 0;
    muzi &= jen;
    kralove &= jen;
  }
  return sht == 1 ? generuj<1>(ahoj, muzi, kralove, prazdna, nepratele)
                  : generuj<2>(ahoj, muzi, kralove, prazdna, nepratele);
}

void dnovy_na_zacatek() {
  moula = 0;
}
