// Test fixtures in the engine tool's notation ("W:Wc3,Ke1:Bd6").
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/deska.h"
#include "core/notace.h"
#include "core/stav.h"

// Every core global as at program start, then the position on pole; returns the side to move.
inline int nastav(std::string_view text) {
  stav_na_zacatek();
  const CteniPozice cteni = precti_pozici(text);
  EXPECT_TRUE(cteni.pozice.has_value()) << text << ": " << cteni.chyba;
  if (!cteni.pozice) return 0;
  postav(*cteni.pozice);
  return cteni.pozice->strana;
}

inline std::string text_ctverce(int s) { return {sloupec_ctverce(s), radek_ctverce(s)}; }

// A move list as "C3-D4" texts ("C3xE5" when brani is set), in list order.
inline std::vector<std::string> texty(const unsigned char* dej) {
  std::vector<std::string> t;
  for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2)
    t.push_back(text_ctverce(dej[x]) + (brani ? 'x' : '-') + text_ctverce(dej[x + 1]));
  return t;
}
