// The layer over the mouse driver, the pointer shapes and the timer hook.
#pragma once
#include <cstdint>
#include "platform/timer.h"

extern int znak1, znak2, buton;  // the last input event
extern int mx, my;               // pointer position
extern int16_t count_2;          // hourglass phase 1..6
extern TickHandler oldhandler;
extern const uint16_t kurzory[8][32];  // the shapes of codes 1..8

void sipka(int s);
void defmouse(int left, int top, int right, int bottom);
void souradnice_mysi(int* x, int* y);
void mouse(int* x, int* y, int* znak_1, int* znak_2, int* button);
// Presses are dropped until the next event wait: the program goes on without reading the
// mouse, and what the player pressed meanwhile would act on a board they have not yet seen.
void zahod_stisky();
void moje_mys(int kod);
int otoc_mys();
void handler();
void init_otoc();
void zrus_otoc();

void mys1_na_zacatek();  // the event globals and the hourglass phase as at program start
