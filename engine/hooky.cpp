/*
 * Gives every hook a function that does nothing, so the search needs no null checks.
 */
#include "engine/hooky.h"

namespace {
void nic() {}
void zadna_hloubka(unsigned char) {}
void zadny_tah(int, int) {}
bool nikdy() { return false; }
}  // namespace

Hooky hooky{zadna_hloubka, zadny_tah, nic, nic, nikdy, nic};

void hooky_na_zacatek() { hooky = {zadna_hloubka, zadny_tah, nic, nic, nikdy, nic}; }
