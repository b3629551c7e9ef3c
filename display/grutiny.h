// Graphics start-up, the palette and picture files, the box routine and the beeps.
#pragma once

extern const int vestavena_paleta[16];
extern unsigned char *white_k, *white_d, *black_k, *black_d, *rub;  // the five pictures
// Where each of the five starts in the picture file, in that order.
constexpr long MISTA_OBRAZKU[5] = {0, 1408, 2816, 4224, 5688};

void opengraph();
void paleta();
unsigned char* obraz(const char* nazev, long x);
void obr_pxm();
void uvolni_mem();   // frees the pictures

void tlacitko(int x1, int y1, int x2, int y2, int barva, int stin_1, int stin_2);
void beep();
void beep_2();
