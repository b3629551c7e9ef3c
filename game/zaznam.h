// The take-back record, new game, and the initial position.
#pragma once

constexpr int VELIKOST_VRATIT = 33000;
extern unsigned char* vratit;

void vynuluj_tah();
void vrat_tah();
void nova_hra();
void zakl_nast();
