// A ply's bounds as the parallel search compares them: of two, the one that cuts more, and
// whether a child's score reaches one. Used by the bounds (meze.cpp) and, to rank guesses
// alone, by the scheduling (rozvrh.cpp).
#pragma once
#include <atomic>

#include "engine/retez.h"

inline bool tesnejsi(int patro, unsigned nova, unsigned stara) {
  return patro_maximalizuje(patro) ? nova < stara : nova > stara;
}
inline bool rezne(int patro, unsigned dite, unsigned mez) {
  return patro_maximalizuje(patro) ? dite >= mez : dite <= mez;
}
inline void zpresni(int patro, std::atomic<unsigned>& m, unsigned mez) {
  if (tesnejsi(patro, mez, m.load(std::memory_order_relaxed)))
    m.store(mez, std::memory_order_relaxed);
}
