/*
 * Gives the search do-nothing hooks, so it can call them without checking.
 */
#include "engine/hooky.h"

namespace {
void nic() {}
bool nikdy() { return false; }
}  // namespace

Hooky hooky{nic, nic, nic, nic, nikdy, nic};

void hooky_na_zacatek() { hooky = {nic, nic, nic, nic, nikdy, nic}; }
