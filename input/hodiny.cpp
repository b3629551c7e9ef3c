#include "input/hodiny.h"

#include "core/stav.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "input/mys1.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/timer.h"

int cas_n[2] = {10, 0};
signed char t_turnaj = 0;
signed char muj_tah = 36;
signed char cas_konec_b = 0, cas_konec_c = 0;
signed char cas_tur_b = 0, cas_tur_c = 0;
char b_min_1 = 0, b_min_2 = 0, b_sec_1 = 0, b_sec_2 = 0;
char c_min_1 = 0, c_min_2 = 0, c_sec_1 = 0, c_sec_2 = 0;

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

}  // namespace

void casovy_limit() {
  char text[6] = "00:00";
  if (hrac == 1 && cas_konec_b != 1) {
    ubrat_sekundu(b_min_1, b_min_2, b_sec_1, b_sec_2, cas_konec_b);
    text_hodin(text, 1);
  }
  if (hrac == 2 && cas_konec_c != 1) {
    ubrat_sekundu(c_min_1, c_min_2, c_sec_1, c_sec_2, cas_konec_c);
    text_hodin(text, 2);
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

void casovy_panel(int turnaj) {
  box(MENE);
  box(VICE);
  setcolor(7);
  rectangle(511, 238, 559, 260);
  setfillstyle(gfx::kSolidFill, 8);
  bar(512, 239, 558, 259);
  const int barva = turnaj == 0 ? DOSTUPNE : SEDE;
  popis_tlacitka(MENE, barva);
  popis_tlacitka(VICE, barva);
  if (turnaj != 0) limit_tisk();
  popis_tlacitka(NORMAL, barva);
  popis_tlacitka(ZRAVA, barva);
  if (turnaj == 0) tisk_obtiz();
}

void text_hodin(char* text, int strana) {
  const char m1 = strana == 1 ? b_min_1 : c_min_1, m2 = strana == 1 ? b_min_2 : c_min_2;
  const char s1 = strana == 1 ? b_sec_1 : c_sec_1, s2 = strana == 1 ? b_sec_2 : c_sec_2;
  text[0] = m1;
  text[1] = m2;
  text[2] = ':';
  text[3] = s1;
  text[4] = s2;
  text[5] = 0;
}

void limit_tisk() {
  char bily[6], cerny[6];
  text_hodin(bily, 1);
  text_hodin(cerny, 2);
  const char* dolni = na_dolni_radce(1) ? bily : cerny;
  const char* horni = na_dolni_radce(1) ? cerny : bily;
  mouse_hide();
  pismo_hodin();
  bar(517, 251, 557, 259);
  outtextxy(517, 255, dolni);
  bar(517, 240, 557, 248);
  outtextxy(517, 245, horni);
  normalni_pismo();
  mouse_show();
}

void tisk_obtiz() {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 2);
  setcolor(11);
  setfillstyle(gfx::kSolidFill, 8);
  bar(512, 239, 558, 259);
  char desitky[2] = {static_cast<char>('0' + cas_n[0] / 10), 0};
  char jednotky[2] = {static_cast<char>('0' + cas_n[0] % 10), 0};
  outtextxy(518, 250, desitky);
  outtextxy(538, 250, jednotky);
  delay_ms(10);
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
}

void hodiny_na_zacatek() {
  cas_n[0] = 10;
  cas_n[1] = 0;
  t_turnaj = 0;
  muj_tah = 36;
  cas_konec_b = cas_konec_c = 0;
  cas_tur_b = cas_tur_c = 0;
  b_min_1 = b_min_2 = b_sec_1 = b_sec_2 = 0;
  c_min_1 = c_min_2 = c_sec_1 = c_sec_2 = 0;
}
