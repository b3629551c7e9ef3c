// The computer player: one depth of the root search, and the root ordering.
#pragma once
#include <functional>

#include "core/deska.h"

constexpr unsigned char ROVNO = 128;  // a level score

extern plocha dej_1a;        // the computer's candidate moves; best first after a search
extern int oznacka_h;        // the best root score of the last completed search
extern long start, end;      // tick clock at the start of the turn / after each root move

unsigned char mysleni(unsigned char* hodnoceni, int sh, unsigned char* pozice,
                      unsigned char* material);
// The start of the computer's thinking (engine/hledani.h's prohledej is its entry): its root
// moves into dej_1a, every triple level, the thinking time of sekundy, the clock started and
// the depth counter before the first depth.
void priprava_mysleni(int sh, unsigned char* hodnoceni, unsigned char* pozice,
                      unsigned char* material, int sekundy);
// Iterative deepening after priprava_mysleni: mysleni at rising depth until a hook asks to
// stop, a score decides the game, the thinking time is used, or the deepest depth of the style
// or of max_pulty plies is done. po_hloubce, when given, sees every finished depth.
void premysleni(int sh, unsigned char* hodnoceni, unsigned char* pozice, unsigned char* material,
                int max_pulty = 99, const std::function<void()>& po_hloubce = {});
void nprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac);
void zprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac);

void dmysleni_na_zacatek();  // every global of the computer player as at program start
// The computer player on its own, as dama-engine and the tests run it: dmysleni_na_zacatek, the
// tables built, and a position store of its own.
void samostatne_mysleni();
