/*
 * Opens the graphics screen, loads the palette and the five piece pictures, draws buttons and
 * sounds beeps. opengraph finishes by calling paleta; obr_pxm fills the picture pointers through
 * obraz, and uvolni_mem frees them. A failure to open graphics or load a picture ends the program
 * with status 1, so callers have no error to check.
 */
#include "display/grutiny.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/graphics.h"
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
[[noreturn]] void chyba_obrazku(std::FILE* soubor, const std::string& pricina) {
  if (soubor) std::fclose(soubor);
  closegraph();
  failure_message("Chyba pri nacteni dat ze souboru TARVIK.OBR");
  failure_cause(pricina);
  platform_exit(1);
}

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
  std::FILE* soubor = std::fopen(resource_path("setpal.cfg").c_str(), "rb");
  // The palette file is optional: without it the colours stay as they are.
  if (!soubor) return;
  // Past the end fgetc gives EOF (-1), which leaves the entry as it is.
  for (int k = 0; k < 16; ++k) setpalette(k, std::fgetc(soubor));
  std::fclose(soubor);
}

// At byte x lie a width byte, a height byte and then the block in the layout putimage takes. The
// caller owns the returned block, which comes from malloc; a failure does not return.
unsigned char* obraz(const char* nazev, long x) {
  std::FILE* soubor = std::fopen(nazev, "rb");
  if (!soubor) chyba_obrazku(nullptr, std::string("cannot open ") + nazev + ": " + std::strerror(errno));
  const std::string poskozeny = std::string(nazev) + " is damaged: the picture at byte " + std::to_string(x);
  if (std::fseek(soubor, x, SEEK_SET) != 0) chyba_obrazku(soubor, poskozeny + " is past its end");
  int body1 = std::fgetc(soubor);
  int body2 = std::fgetc(soubor);
  // Catches the end of the file (-1) as well as a zero size, which would give imagesize a corner
  // of -1.
  if (body1 <= 0 || body2 <= 0) chyba_obrazku(soubor, poskozeny + " has no size");

  unsigned velikost = imagesize(0, 0, body1 - 1, body2 - 1);
  auto* blok = static_cast<unsigned char*>(std::malloc(velikost));
  if (!blok) {
    std::fclose(soubor);
    failure_message("Nemuzu alokovat  dostatek pameti.");
    failure_cause("out of memory: " + std::to_string(velikost) + " bytes for a picture of " + nazev);
    delay_ms(1000);
    closegraph();
    platform_exit(1);
  }
  // The block must be whole and its own words must agree with the size bytes, or putimage
  // would be told to read more than there is.
  bool cely = std::fread(blok, 1, velikost, soubor) == velikost;
  // The block starts with two words, low byte first, holding the last column and row: a width byte
  // of 40 needs 39 there. The short read is tested first, so bytes that were not read are not
  // looked at.
  if (!cely || blok[0] + 256 * blok[1] != body1 - 1 || blok[2] + 256 * blok[3] != body2 - 1) {
    std::free(blok);
    chyba_obrazku(soubor, poskozeny + (cely ? " does not match its size" : " is cut short"));
  }
  std::fclose(soubor);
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
