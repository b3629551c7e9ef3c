// The two game clocks of a tournament game.
#include "input/hodiny.h"

#include "core/stav.h"
#include "input/mys1.h"
#include "platform/graphics.h"

namespace {

// One second off a clock held as four digits, with borrow; the flag tells whether it is out.
void ubrat_sekundu(char& min_1, char& min_2, char& sec_1, char& sec_2, signed char& cas_konec) {
  if (--sec_2 < '0') {
    sec_2 = '9';
    if (--sec_1 < '0') {
      sec_1 = '5';
      if (--min_2 < '0') {
        min_2 = '9';
        --min_1;
      }
    }
  }
  cas_konec = (min_1 == '0' && min_2 == '0' && sec_1 == '0' && sec_2 == '0') ? 1 : 0;
}

void text_hodin(char* text, char min_1, char min_2, char sec_1, char sec_2) {
  text[0] = min_1;
  text[1] = min_2;
  text[2] = ':';
  text[3] = sec_1;
  text[4] = sec_2;
  text[5] = 0;
}

// Side 1's clock is on the lower line while White plays up the screen.
bool na_dolni_radce(int strana) { return (strana == 1) == (rotace == 1); }

void pismo_hodin() {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 1);
  setfillstyle(gfx::kSolidFill, 8);
  setcolor(7);
}

void normalni_pismo() { settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4); }

}  // namespace

void casovy_limit() {
  char text[6] = "00:00";
  if (hrac == 1 && cas_konec_b != 1) {
    ubrat_sekundu(b_min_1, b_min_2, b_sec_1, b_sec_2, cas_konec_b);
    text_hodin(text, b_min_1, b_min_2, b_sec_1, b_sec_2);
  }
  if (hrac == 2 && cas_konec_c != 1) {
    ubrat_sekundu(c_min_1, c_min_2, c_sec_1, c_sec_2, cas_konec_c);
    text_hodin(text, c_min_1, c_min_2, c_sec_1, c_sec_2);
  }
  sipka(2);
  pismo_hodin();
  if (hrac == 1 || hrac == 2) {
    if (na_dolni_radce(hrac)) {
      bar(517, 250, 557, 259);
      outtextxy(517, 255, text);
    } else {
      bar(517, 240, 557, 247);
      outtextxy(517, 245, text);
    }
  }
  normalni_pismo();
  sipka(1);
}

void limit_tisk() {
  char bily[6], cerny[6];
  text_hodin(bily, b_min_1, b_min_2, b_sec_1, b_sec_2);
  text_hodin(cerny, c_min_1, c_min_2, c_sec_1, c_sec_2);
  const char* dolni = rotace == 1 ? bily : cerny;
  const char* horni = rotace == 1 ? cerny : bily;
  sipka(2);
  pismo_hodin();
  bar(517, 251, 557, 259);
  outtextxy(517, 255, dolni);
  bar(517, 240, 557, 248);
  outtextxy(517, 245, horni);
  normalni_pismo();
  sipka(1);
}
