#include "display/grutiny.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/speaker.h"
#include "platform/system.h"
#include "platform/timer.h"

const int vestavena_paleta[16] = {0, 1, 90, 3, 4, 5, 20, 7, 56, 57, 220, 166, 108, 61, 62, 63};
unsigned char *white_k, *white_d, *black_k, *black_d, *rub;

namespace {

[[noreturn]] void konec_po_klavese(const char* zprava) {
  failure_message(zprava);
  wait_console_key();
  platform_exit(1);
}

// The picture file is needed: without it the program ends with a failure's status, and the
// line on standard error says which file and what was wrong with it.
[[noreturn]] void chyba_obrazku(const std::string& pricina) {
  closegraph();
  failure_message("Chyba pri nacteni dat ze souboru TARVIK.OBR");
  failure_cause(pricina);
  platform_exit(1);
}

// Far more than the five pictures take; nothing past it is looked at.
constexpr size_t NEJDELSI_OBRAZKY = 1 << 20;

}  // namespace

void opengraph() {
  int gdriver = gfx::kDriverVga;
  int gmode = gfx::kModeVgaHi;
  // The font and the driver are registered before initgraph, which can then use them without
  // loading them from disk.
  int vysledek = registerbgifont(gfx::kFontSmall);
  if (vysledek < 0) {
    failure_message(("Graphics error: " + std::string(grapherrormsg(vysledek)) + "\n").c_str());
    konec_po_klavese("Press any key to halt:");
  }
  registerbgidriver(gfx::kDriverVga);
  initgraph(&gdriver, &gmode, "");
  if (graphresult() != 0) {
    konec_po_klavese("Chyba: nedostupny soubor egavga.bgi\nzmackni cokoliv:\n");
  }
  // Overwrites both variables with what it detects, so the test below checks the card and not the
  // request made to initgraph.
  detectgraph(&gdriver, &gmode);
  if (gdriver != gfx::kDriverVga || gmode != gfx::kModeVgaHi) {
    closegraph();
    konec_po_klavese("Na teto graficke karte nelze  spustit.\nZmackni cokoliv:");
  }
  paleta();
}

void paleta() {
  // A file that is missing, cannot be read or is not a regular file (a FIFO would make the
  // opening wait for a writer) is passed over; a short one changes only the entries it holds.
  const FileBytes soubor = read_regular_file(resource_path("setpal.cfg"), 16);
  const size_t zaznamu = std::min<size_t>(soubor.bytes.size(), 16);
  for (size_t k = 0; k < zaznamu; ++k) setpalette(static_cast<int>(k), soubor.bytes[k]);
}

unsigned char* obraz(const char* nazev, long x) {
  const FileBytes soubor = read_regular_file(nazev, NEJDELSI_OBRAZKY);
  if (!soubor.error.empty()) chyba_obrazku(std::string(nazev) + " " + soubor.error);
  const std::vector<unsigned char>& d = soubor.bytes;
  const std::string poskozeny = std::string(nazev) + " is damaged: the picture at byte " + std::to_string(x);
  const size_t od = static_cast<size_t>(x);
  const bool dva_bajty = x >= 0 && od < d.size() && d.size() - od >= 2;
  const int body1 = dva_bajty ? d[od] : 0;
  const int body2 = dva_bajty ? d[od + 1] : 0;
  if (body1 == 0 || body2 == 0) chyba_obrazku(poskozeny + " has no size");

  unsigned velikost = imagesize(0, 0, body1 - 1, body2 - 1);
  auto* blok = static_cast<unsigned char*>(std::malloc(velikost));
  if (!blok) {
    failure_message("Nemuzu alokovat  dostatek pameti.");
    failure_cause("out of memory: " + std::to_string(velikost) + " bytes for a picture of " + nazev);
    delay_ms(1000);
    closegraph();
    platform_exit(1);
  }
  // The block must be whole and its own words must agree with the size bytes, or putimage
  // would be told to read more than there is.
  const bool cely = d.size() - od - 2 >= velikost;
  if (cely) std::memcpy(blok, d.data() + od + 2, velikost);
  if (!cely || blok[0] + 256 * blok[1] != body1 - 1 || blok[2] + 256 * blok[3] != body2 - 1) {
    std::free(blok);
    chyba_obrazku(poskozeny + (cely ? " does not match its size" : " is cut short"));
  }
  return blok;
}

void obr_pxm() {
  const std::string soubor = resource_path("tarvik.obr");
  unsigned char** obrazky[5] = {&white_k, &white_d, &black_k, &black_d, &rub};
  // The pointers must stand in the order of MISTA_OBRAZKU. They are overwritten without a free, so
  // uvolni_mem comes before a second load.
  for (int i = 0; i < 5; ++i) *obrazky[i] = obraz(soubor.c_str(), MISTA_OBRAZKU[i]);
}

void uvolni_mem() {
  for (unsigned char** obrazek : {&white_k, &white_d, &black_k, &black_d, &rub}) {
    // free ignores null, so with the pointers cleared a repeated call does nothing.
    std::free(*obrazek);
    *obrazek = nullptr;
  }
}

void tlacitko(int x1, int y1, int x2, int y2, int barva, int stin_1, int stin_2) {
  setfillstyle(gfx::kSolidFill, barva);
  bar(x1, y1, x2, y2);
  setcolor(stin_1);
  line(x1, y1, x2, y1);
  line(x1, y1, x1, y2);
  line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  line(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  // Drawn after stin_1, so the corners both colours share, such as (x2, y1) and (x1, y2), end up
  // in stin_2.
  setcolor(stin_2);
  line(x1, y2, x2, y2);
  line(x2, y1, x2, y2);
  line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
}

void beep() {
  sound(5000);
  // The tone lasts until nosound, so this delay sets its length and holds up the caller for 50 ms.
  delay_ms(50);
  nosound();
}

void beep_2() {
  sound(500);
  delay_ms(10);
  nosound();
}
