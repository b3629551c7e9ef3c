#include "hra_v_pameti.h"

#include <cstdlib>

#include "game/ddama.h"
#include "display/zaznam.h"

// The record is the game's own malloc'd block, which ddama_na_zacatek frees.
HraVPameti::HraVPameti() {
  ddama_na_zacatek();
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
}

HraVPameti::~HraVPameti() { ddama_na_zacatek(); }
