#include "engine/dmysleni.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "engine/hooky.h"
#include "engine/retez.h"
#include "engine/tabulky.h"
#include "engine/vlakna.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"
#include "platform/timer.h"

plocha dej_1a;
int oznacka_h = 0;
long start = 0, end = 0;

namespace {
int cas = 10;  // the thinking time of the thought under way, in seconds
}  // namespace

namespace {

inline void vymen(unsigned char* pole_, int i, int j) {
  const unsigned char t = pole_[i];
  pole_[i] = pole_[j];
  pole_[j] = t;
}

inline void vymen_tahy(unsigned char* dej, int i, int j) {
  vymen(dej, i, j);
  vymen(dej, i + 1, j + 1);
}

// The exchange sort of both styles; Vetsi(a, b) is "a goes before b".
template <typename Vetsi>
void prehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
               unsigned char* pozice, unsigned char nacitac, Vetsi vetsi) {
  const int n = nacitac;
  for (int i = 0; i <= n - 2; i += 2) {
    for (int j = i + 2; j <= n - 2; j += 2) {
      if (hodnoceni[j] == hodnoceni[i]) {
        if (pozice[j] == pozice[i] && vetsi(material[j], material[i])) {
          vymen(material, i, j);
          vymen_tahy(dej, i, j);
        }
        if (vetsi(pozice[j], pozice[i])) {
          vymen(pozice, i, j);
          vymen(material, i, j);
          vymen_tahy(dej, i, j);
        }
      }
      if (vetsi(hodnoceni[j], hodnoceni[i])) {
        vymen(hodnoceni, i, j);
        vymen(pozice, i, j);
        vymen(material, i, j);
        vymen_tahy(dej, i, j);
      }
    }
  }
}

// The turn's time (or the share podil of it) is used up at the tick reading ted (with
// captures at the root, cas_k = 4, a quarter of it).
bool vyprsel(long ted, int cas_k, double podil = 1) {
  return (ted - start) / (kTicksPerSecond / cas_k) > cas * podil;
}

// The share of the time from which the threads hasten to the root move awaited.
constexpr double SPECH_OD = 0.7;

}  // namespace

void nprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac) {
  prehazeni(dej, hodnoceni, material, pozice, nacitac,
            [](unsigned char a, unsigned char b) { return a > b; });
}

void zprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac) {
  prehazeni(dej, hodnoceni, material, pozice, nacitac,
            [](unsigned char a, unsigned char b) { return a < b; });
}

unsigned char mysleni(unsigned char* hodnoceni, int sh, unsigned char* pozice,
                      unsigned char* material) {
  plocha dej;
  ulozeni a_p, b_p;
  const unsigned char sklad = obtiz[0];
  // Every depth's root list is made with the back step of the position, not the one the
  // previous depth's last move left, which would take a king's capture under way for another.
  const int zpet = stary_smer;
  if (obtiz[0] > 48) ++obtiz[0];
  c_hodnoceni = sila(sh, c_pozice, c_material);

  const unsigned char ulazeni = TAH(dej, sh, brani_3, static_cast<unsigned char>(vvv));
  int konec_dej = 0;
  while (dej_1a[konec_dej] != KONEC_SEZNAMU) konec_dej += 2;
  std::memcpy(dej, dej_1a, konec_dej + 1);

  const bool normal = styl == STYL_NORMAL;
  if (ulazeni == 0) {
    if (normal)
      patra.y_1b = patra.z_1b = patra.m_1b = 0;
    else
      patra.y_z = patra.z_z = patra.m_z = 255;
  }
  const int uklad = brani;
  hooky.hloubka(obtiz[0]);
  int h = 0;
  if (ulazeni == 0) sh = 3 - sh;
  int oznacka_b = 1;
  const int cas_k = uklad != 0 ? 4 : 1;
  unsigned char nacitac = 0;
  std::unique_ptr<KorenoveTahy> soubezne;
  if (vlakna() > 1)
    soubezne = std::make_unique<KorenoveTahy>(dej, sh, normal ? obtiz[0] : obtiz[0] - 1,
                                              ulazeni == 1);
  if (soubezne && !soubezne->bezi()) soubezne.reset();
  // Near the end of the time, each root move's end may be the depth's: the threads then work
  // for the one awaited first, so that the first end after the time comes sooner. (From the
  // start, they would lose more than they gain: a root move's replies searched beside the one
  // before it are done soon after it. The steps of a capture at the root never end a depth by
  // time.)
  const auto spechat = [&] { return ulazeni == 0 && vyprsel(peek_tick_clock(), cas_k, SPECH_OD); };

  while (dej[h] != KONEC_SEZNAMU) {
    const unsigned char a = dej[h], b = dej[h + 1];
    brani = uklad;
    hooky.zkoumany_tah(a, b);
    unsigned char z, m;
    if (soubezne) {
      hodnoceni[h] = soubezne->vysledek(h / 2, &z, &m, spechat);
    } else {
      HRAJ(a, b, a_p, b_p);
      if (!normal) --obtiz[0];  // the zrava chain is one routine longer at the front
      hodnoceni[h] = ulazeni == 1 ? (normal ? qmys : zqmys)(sh, &z, &m, 1, b)
                                  : (normal ? tah_1b : ztah)(sh, &z, &m, 0, 0);
      if (!normal) ++obtiz[0];
      for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
    }
    pozice[h] = z;
    material[h] = m;
    if (ulazeni == 0 && oznacka_b == 1 &&
        (normal ? hodnoceni[h] >= oznacka_h : hodnoceni[h] <= oznacka_h))
      oznacka_b = 0;
    h += 2;
    nacitac = static_cast<unsigned char>(h);
    end = tick_clock();
    if (vyprsel(end, cas_k) && oznacka_b == 0) break;
    if (hooky.zastavit()) break;
  }
  hodnoceni[konec_dej] = 10;
  brani = uklad;
  obtiz[0] = sklad;
  stary_smer = zpet;
  if (normal)
    nprehazeni(dej_1a, hodnoceni, material, pozice, nacitac);
  else
    zprehazeni(dej_1a, hodnoceni, material, pozice, nacitac);
  oznacka_h = hodnoceni[0];
  return nacitac;
}

void priprava_mysleni(int sh, unsigned char* hodnoceni, unsigned char* pozice,
                      unsigned char* material, int sekundy) {
  cas = sekundy;
  TAH(dej_1a, sh, brani_3, static_cast<unsigned char>(vvv));
  std::memset(hodnoceni, ROVNO, 83);
  std::memset(pozice, ROVNO, 83);
  std::memset(material, ROVNO, 83);
  start = tick_clock();
  obtiz[0] = '0';
}

void premysleni(int sh, unsigned char* hodnoceni, unsigned char* pozice, unsigned char* material,
                int max_pulty, const std::function<void()>& po_hloubce) {
  const int cas_k = brani != 0 ? 4 : 1;
  const unsigned char nejhlubsi = styl == STYL_NORMAL ? '0' + 16 : '0' + 17;
  for (;;) {
    ++obtiz[0];
    mysleni(hodnoceni, sh, pozice, material);
    end = tick_clock();
    if (po_hloubce) po_hloubce();
    if (hooky.zastavit()) break;
    if (hodnoceni[0] > 237 || hodnoceni[0] < 20) break;
    if (cas < (end - start) * cas_k / kTicksPerSecond) break;
    if (obtiz[0] >= nejhlubsi || obtiz[0] - '0' + 1 >= max_pulty) break;
  }
}

void samostatne_mysleni() {
  static std::vector<unsigned char> pamet(VELIKOST_ZASOBARNY);
  dmysleni_na_zacatek();
  tabulka();
  ztabulka();
  zasobarna = pamet.data();
}

void dmysleni_na_zacatek() {
  std::memset(dej_1a, 0, sizeof dej_1a);
  oznacka_h = 0;
  c_hodnoceni = c_pozice = c_material = 0;
  start = end = 0;
  cas = 10;
  uzly = 0;
  c_material2 = 0;
  plavacek = 0;
  retez_na_zacatek();
  vlakna_na_zacatek();
  hooky_na_zacatek();
}
