// A whole game on the headless backend, played as a person plays it: clicks at screen
// positions and keys from the script, the screen and the tones looked at.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/notace.h"
#include "core/stav.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "game/ddama.h"
#include "game/nahoda.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "tests/scratch_folder.h"

namespace hra {

// Centre of a square on screen, "c3" or "C3", for the board turned either way.
inline std::pair<int, int> bod(const char* ctverec, int otoceni = 1) {
  const int f = (ctverec[0] | 0x20) - 'a', r = ctverec[1] - '1';
  const int sloupec = otoceni == 1 ? f : 7 - f, rada = otoceni == 1 ? 7 - r : r;
  return {40 + 50 * sloupec + 25, 30 + 50 * rada + 25};
}

inline int index(const char* ctverec) { return 9 + 8 * (ctverec[1] - '1') + ((ctverec[0] | 0x20) - 'a'); }

inline void klik(const char* ctverec, int otoceni = 1, int tlacitka = 1) {
  const auto [x, y] = bod(ctverec, otoceni);
  headless::click(x, y, tlacitka);
}

inline void tah(const char* od, const char* kam, int otoceni = 1) {
  klik(od, otoceni);
  klik(kam, otoceni);
}

// A click on the panel's empty inner area: no command, no square; it only lets the game
// go round its loop once before the next item of the script.
inline void nic() { headless::click(465, 225); }

// A panel button, at the middle of its box.
inline void stiskni(int cislo) {
  const Tlacitko& t = tlacitka[cislo];
  headless::click((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
}

// Runs fn when the game next waits for input, that is with the screen settled.
inline void az_ceka(std::function<void()> fn) { headless::call(std::move(fn)); }

// Every pixel the font would draw for text at (x, y) has the colour.
inline bool je_text(int x, int y, const char* text, int barva, int pismo = gfx::kFontSmall, int velikost = 4) {
  struct Stav {
    int barva;
    int pixelu = 0, spatne = 0;
  } stav{barva};
  font::draw(pismo, velikost, x, y, text,
             [](int px, int py, void* c) {
               auto* s = static_cast<Stav*>(c);
               ++s->pixelu;
               s->spatne += headless::pixel(px, py) != s->barva;
             },
             &stav);
  return stav.pixelu > 0 && stav.spatne == 0;
}

inline int pixelu_barvy(int x1, int y1, int x2, int y2, int barva) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += headless::pixel(x, y) == barva;
  return n;
}

// Dark squares by code: empty 6, light 11, a marker has colour 7 in its middle.
inline int barva_stredu(const char* ctverec, int otoceni = 1) {
  const auto [x, y] = bod(ctverec, otoceni);
  return headless::pixel(x, y);
}

// A saved game built byte by byte in the file's layout: no take-back record, White's clocks
// and Black's at the digits given.
struct Zaznam {
  unsigned char hodiny[14] = {0, '0', '0', '1', '0', 0, '0', '0', '1', '0', 0, 0, 0, 36};
  int hrac = 1, remiza = 0, brani_3 = 0, rotace = 1, mod = MOD_HRAC_PC, styl = STYL_NORMAL,
      cas = 10, t_turnaj = 0, vvv = 0;
  int odkud = 99, kam = 99;
  unsigned char tah_a[6] = {};
  unsigned char deska[83];
  std::vector<unsigned char> snimky;  // whole 66-byte snapshots

  Zaznam() { std::memcpy(deska, zakladni_postaveni, 83); }
  explicit Zaznam(const char* pozice) {
    const Pozice p = *precti_pozici(pozice).pozice;
    std::memcpy(deska, p.deska, 83);
    hrac = p.strana;
  }

  std::vector<unsigned char> bajty() const {
    std::vector<unsigned char> d(hodiny, hodiny + 14);
    for (int v : {hrac, remiza, brani_3, rotace + 10, mod, styl, cas, t_turnaj, vvv}) d.push_back(static_cast<unsigned char>(v));
    const int u = static_cast<int>(snimky.size());
    for (char c : std::to_string(u)) d.push_back(static_cast<unsigned char>(c));
    d.push_back(static_cast<unsigned char>(odkud));
    d.push_back(static_cast<unsigned char>(kam));
    d.insert(d.end(), tah_a, tah_a + 6);
    d.insert(d.end(), deska, deska + 83);
    d.insert(d.end(), snimky.begin(), snimky.end());
    d.push_back(0);
    for (char c : std::to_string(u - 884)) d.push_back(static_cast<unsigned char>(c));
    return d;
  }
};

// Two snapshots in the take-back record, so that the computer searches instead of drawing its
// first move at random.
inline Zaznam se_zaznamem(Zaznam z) {
  for (int i = 0; i < 2; ++i) {
    z.snimky.push_back(static_cast<unsigned char>(i == 0 ? 2 : 1));
    z.snimky.push_back(0);
    z.snimky.insert(z.snimky.end(), z.deska + 9, z.deska + 73);
  }
  return z;
}

struct Hra : ::testing::Test {
  const ScratchFolder slozka{"dama-hra"};
  std::filesystem::path puvodni, adresar = slozka.path();

  void SetUp() override {
    ddama_na_zacatek();
    headless::reset();
    pevne_semeno(7);
    headless::key(' ');
    puvodni = std::filesystem::current_path();
    ASSERT_FALSE(adresar.empty()) << "no folder of the test's own";
    std::filesystem::current_path(adresar);
    // The user's data folder is the test's own too: a game saved without a TARVIK.DAT in the
    // folder goes there, never to the home of whoever runs the tests.
    setenv("XDG_DATA_HOME", (adresar / "data").c_str(), 1);
  }

  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    std::filesystem::current_path(puvodni);
    ddama_na_zacatek();
  }

  // The intro ends with the space bar; the script that follows is the game.
  int hraj() {
    try {
      return dama_main();
    } catch (const headless::Exit& e) {
      return e.status;
    }
  }

  // A second run in the same folder, as the next start of the program.
  int hraj_znovu(const std::function<void()>& skript) {
    ddama_na_zacatek();
    headless::reset();
    pevne_semeno(7);
    headless::key(' ');
    skript();
    return hraj();
  }

  // The game starts from this saved game.
  static void zacni_z(const Zaznam& z) { uloz(z.bajty()); }

  // The saved game where the game itself looks for it, and its temporary file.
  static std::vector<unsigned char> soubor(const std::filesystem::path& jmeno = cesta_ulozene_hry()) {
    std::ifstream f(jmeno, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  // A save's temporary file, TARVIK.DAT and six letters, left beside the saved game.
  static bool docasny() {
    // "TARVIK.DAT.<the writer's process id>.<six letters>"
    const std::filesystem::path hra = std::filesystem::absolute(cesta_ulozene_hry());
    const std::string zacatek = hra.filename().string() + ".";
    std::error_code chyba;
    for (const auto& f : std::filesystem::directory_iterator(hra.parent_path(), chyba)) {
      const std::string jmeno = f.path().filename().string();
      if (!jmeno.starts_with(zacatek) || jmeno.size() < zacatek.size() + 8) continue;
      const std::string pid = jmeno.substr(zacatek.size(), jmeno.size() - zacatek.size() - 7);
      if (jmeno[jmeno.size() - 7] == '.' && std::all_of(pid.begin(), pid.end(), ::isdigit)) return true;
    }
    return false;
  }

  // A saved game in the current folder, which the game then takes.
  static void uloz(const std::vector<unsigned char>& data, const char* jmeno = "TARVIK.DAT") {
    std::ofstream f(jmeno, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
};

// How many times the result's ten rising tones sounded: 500 Hz to 5000 Hz, 100 ms each.
inline int tony_vysledku() {
  int rada = 0, hotovych = 0;
  for (const headless::Tone& t : headless::tones()) {
    if (t.length_ms != 100) {
      rada = 0;
      continue;
    }
    rada = t.hz == 500u * (rada + 1) ? rada + 1 : (t.hz == 500 ? 1 : 0);
    if (rada == 10) {
      ++hotovych;
      rada = 0;
    }
  }
  return hotovych;
}

inline int pocet_tonu(unsigned hz, uint64_t delka) {
  int n = 0;
  for (const headless::Tone& t : headless::tones()) n += t.hz == hz && t.length_ms == delka;
  return n;
}

}  // namespace hra
