#include "input/hodiny.h"

#include "core/stav.h"
#include "display/panel.h"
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
