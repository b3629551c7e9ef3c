// The take-back record: clearing the move entry, taking moves back, a new game and its start
// position.
#pragma once

constexpr int SNIMEK = 66;  // one snapshot: the side to move, the draw state, 64 squares
constexpr int PLNY_ZAZNAM = 32000;  // a push that passes this starts the record again empty,
constexpr int NEJVIC_ZAZNAMU = PLNY_ZAZNAM / SNIMEK * SNIMEK;  // so it never holds more
constexpr int VELIKOST_VRATIT = 33000;
extern unsigned char* vratit;
extern int u_vratit;        // bytes in use in the take-back record, a multiple of SNIMEK
extern signed char remiza;  // 0, 5 win announced, 10 offered, 15 declined, 20 drawn

// The opening: the first move of either side in a game begun from the starting position with
// White to move, which the computer draws at random instead of thinking. Judged from the
// record's first snapshot, the board before the first move, or from the board itself while the
// record is empty; a set-up position, or a long game whose record started again empty, is no
// opening.
bool zahajeni();

void vynuluj_tah();
void vrat_tah();
void nova_hra();
void zakl_nast();

void zaznam_na_zacatek();  // the record empty and no draw state, as at program start
