// Draws the program's icon, a corner of the board with a white man and a black king on it in
// the game's own colours, as an RGBA PNG of the size asked for, as its bare RGBA bytes (which
// the game reads for its window's icon), or as a Windows icon of the usual sizes.
//
//   ikona SIZE out.png
//   ikona SIZE out.rgba
//   ikona out.ico
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "tools/ikona/ico.h"

namespace {

struct Barva {
  double r, g, b, a;
};

constexpr Barva rgb(unsigned hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, 1.0};
}

// The board's and the pieces' colours of the game's palette.
constexpr Barva kRam = rgb(0xAA5555), kTmave = rgb(0xAA5500), kSvetle = rgb(0xFFAA00),
                kBila = rgb(0xFFFFFF), kSeda = rgb(0xAAAAAA), kTmavoseda = rgb(0x555555),
                kCerna = rgb(0x000000), kZluta = rgb(0xFFFF55), kPruhledna = {0, 0, 0, 0};

Barva pres(const Barva& spodni, const Barva& horni) {
  const double a = horni.a + spodni.a * (1 - horni.a);
  if (a == 0) return kPruhledna;
  auto slozka = [&](double s, double h) { return (h * horni.a + s * spodni.a * (1 - horni.a)) / a; };
  return {slozka(spodni.r, horni.r), slozka(spodni.g, horni.g), slozka(spodni.b, horni.b), a};
}

// Inside a rounded square of side 1 with corner radius r.
bool v_zaoblenem(double x, double y, double r) {
  const double dx = std::max({r - x, x - (1 - r), 0.0}), dy = std::max({r - y, y - (1 - r), 0.0});
  return dx * dx + dy * dy <= r * r;
}

// A three-pointed crown in a unit box: the band below, the points above.
bool v_korune(double x, double y) {
  if (x < 0 || x > 1 || y < 0 || y > 1) return false;
  if (y > 0.62) return true;
  const double hrot = std::abs(std::fmod(x * 2 + 1, 1.0) - 0.5) * 2;  // 0 at a point, 1 between
  return y > 0.1 + 0.55 * hrot;
}

struct Kamen {
  double cx, cy, r;
  Barva telo, okraj, drazka, lesk;
  bool dama;
};

// A round piece lit from the upper left, with a turned groove and, on a king, a gold crown.
Barva kamen(const Kamen& k, double x, double y) {
  const double dx = x - k.cx, dy = y - k.cy, d = std::hypot(dx, dy) / k.r;
  if (d > 1) {
    const double stin = std::hypot(dx - 0.05 * k.r, dy - 0.07 * k.r) / k.r;
    return stin <= 1 ? Barva{0, 0, 0, 0.45} : kPruhledna;
  }
  if (k.dama) {
    const double kx = (dx / k.r + 0.55) / 1.1, ky = (dy / k.r + 0.42) / 0.8;
    if (v_korune(kx, ky)) return kZluta;
    if (v_korune((dx / k.r + 0.6) / 1.2, (dy / k.r + 0.5) / 0.92)) return kCerna;
  }
  if (d > 0.9) return k.okraj;
  if (d > 0.6 && d < 0.68) return k.drazka;
  if (std::hypot(dx / k.r + 0.38, dy / k.r + 0.38) < 0.12) return k.lesk;
  return k.telo;
}

// The picture at a point of the unit square, y downwards.
Barva scena(double x, double y) {
  if (!v_zaoblenem(x, y, 0.12)) return kPruhledna;
  constexpr double okraj = 0.07, pole = (1 - 2 * okraj) / 4;
  const double bx = (x - okraj) / pole, by = (y - okraj) / pole;
  if (bx < 0 || bx >= 4 || by < 0 || by >= 4) return kRam;
  const int sloupec = static_cast<int>(bx), rada = 3 - static_cast<int>(by);
  Barva c = (sloupec + rada) % 2 == 0 ? kTmave : kSvetle;
  auto stred = [&](int s) { return okraj + (s + 0.5) * pole; };
  const Kamen bily{stred(1), stred(2), 0.45 * pole * 1.9, kBila, kTmavoseda, kSeda, kBila, false};
  const Kamen cerny{stred(2) + 0.04, stred(1) - 0.04, 0.45 * pole * 1.9, kCerna, kTmavoseda,
                    kTmavoseda, kTmavoseda, true};
  c = pres(c, kamen(cerny, x, y));
  c = pres(c, kamen(bily, x, y));
  return c;
}

// Each pixel is the mean of 4x4 samples, so that the edges come out smooth at every size.
std::vector<unsigned char> nakresli(int velikost) {
  constexpr int N = 4;
  std::vector<unsigned char> obraz(static_cast<size_t>(velikost) * velikost * 4);
  for (int py = 0; py < velikost; ++py) {
    for (int px = 0; px < velikost; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < N; ++sy) {
        for (int sx = 0; sx < N; ++sx) {
          const Barva c = scena((px + (sx + 0.5) / N) / velikost, (py + (sy + 0.5) / N) / velikost);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      unsigned char* p = &obraz[(static_cast<size_t>(py) * velikost + px) * 4];
      auto bajt = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      p[0] = bajt(a > 0 ? r / a : 0);
      p[1] = bajt(a > 0 ? g / a : 0);
      p[2] = bajt(a > 0 ? b / a : 0);
      p[3] = bajt(a / (N * N));
    }
  }
  return obraz;
}

// The sizes Windows shows an icon at, from the title bar to the large tiles.
constexpr int kVelikostiIco[] = {16, 24, 32, 48, 64, 256};

bool zapis(const char* cesta, const std::vector<unsigned char>& bajty) {
  std::ofstream soubor(cesta, std::ios::binary | std::ios::trunc);
  soubor.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
  soubor.close();
  return !bajty.empty() && soubor;
}

bool zapis_ico(const char* cesta) {
  std::vector<std::vector<unsigned char>> obrazy;
  std::vector<png_file::Picture> velikosti;
  for (int velikost : kVelikostiIco) obrazy.push_back(nakresli(velikost));
  for (size_t i = 0; i < obrazy.size(); ++i) velikosti.push_back({kVelikostiIco[i], kVelikostiIco[i], 4, obrazy[i]});
  return zapis(cesta, ico::encode(velikosti));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]).ends_with(".ico")) {
    if (zapis_ico(argv[1])) return 0;
    std::fprintf(stderr, "ikona: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: ikona SIZE out.png | ikona SIZE out.rgba | ikona out.ico\n");
    return 2;
  }
  const int velikost = std::atoi(argv[1]);
  if (velikost < 16 || velikost > 1024) {
    std::fprintf(stderr, "ikona: SIZE must be from 16 to 1024, not \"%s\"\n", argv[1]);
    return 2;
  }
  const std::vector<unsigned char> obraz = nakresli(velikost);
  const bool zapsano = std::string_view(argv[2]).ends_with(".rgba") ? zapis(argv[2], obraz)
                                                                    : png_file::write(argv[2], {velikost, velikost, 4, obraz});
  if (!zapsano) {
    std::fprintf(stderr, "ikona: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
