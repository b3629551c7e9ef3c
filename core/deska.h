// The board, the list formats and the square text.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A board of 200 bytes, also used as a move list: (from, to) pairs ended by 99.
// Square of file f, rank r (0..7) is element 9 + 8r + f; light squares and the rim hold 15.
typedef unsigned char plocha[200];
typedef unsigned char zasobnik[15];  // board squares ended by 255
typedef unsigned char ulozeni[20];   // squares ended by 99, paired with their old codes

constexpr unsigned char PRAZDNE = 0, BILY_K = 1, BILA_D = 2, CERNY_K = 5, CERNA_D = 6,
                        ZNACKA = 10, MIMO = 15;
constexpr unsigned char KONEC_SEZNAMU = 99;

extern const unsigned char zakladni_postaveni[83];  // elements 0..82 of a new game
extern const unsigned char tmave_ctverce[32];        // the playable squares, rank 1 first

// The step of a move along its diagonal by ka - od + 63: the distance is a multiple of 9
// exactly on the 9-diagonals. A table, so that working it out takes no branch, which the mix
// of moves would make unforeseeable.
inline constexpr auto KROKY = [] {
  std::array<signed char, 127> t{};
  for (int r = -63; r <= 63; ++r)
    t[r + 63] = static_cast<signed char>((r % 9 == 0 ? 9 : 7) * (r < 0 ? -1 : 1));
  return t;
}();

// The squares of a board holding one code, as bits: bit i stands for element 9 + i. The 64
// squares are compared 16 (or 8) bytes at a time, so a scan of the board takes no branch.
inline uint64_t maska(const unsigned char* deska, unsigned char kod) {
  uint64_t m = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi8(static_cast<char>(kod));
  for (int i = 0; i < 4; ++i) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(deska + 9 + 16 * i));
    m |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, k))))
         << (16 * i);
  }
#else
  static_assert(std::endian::native == std::endian::little);
  constexpr uint64_t BAJTY_01 = 0x0101010101010101ull, BAJTY_7F = 0x7F7F7F7F7F7F7F7Full;
  for (int i = 0; i < 8; ++i) {
    uint64_t w;
    std::memcpy(&w, deska + 9 + 8 * i, 8);
    const uint64_t x = w ^ (BAJTY_01 * kod);
    // The high bit of every byte that differs.
    const uint64_t nenulove = ((x & BAJTY_7F) + BAJTY_7F) | x;
    const uint64_t shodne = (~nenulove >> 7) & BAJTY_01;
    m |= ((shodne * 0x0102040810204080ull) >> 56) << (8 * i);
  }
#endif
  return m;
}

// A board index of a dark square, one that holds a piece code.
inline bool tmave(int s) { return s >= 9 && s <= 72 && ((s - 9) / 8 + (s - 9) % 8) % 2 == 0; }

// "A1" .. "H8" for a board index 9..72.
inline char sloupec_ctverce(int s) { return static_cast<char>('A' + (s - 9) % 8); }
inline char radek_ctverce(int s) { return static_cast<char>('1' + (s - 9) / 8); }
