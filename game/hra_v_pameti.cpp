#include "hra_v_pameti.h"

#include <cstdlib>

#include "game/ddama.h"
#include "display/zaznam.h"

// The record is the game's own malloc'd block, which game_reset frees.
HraVPameti::HraVPameti() {
  game_reset();
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
}

HraVPameti::~HraVPameti() { game_reset(); }
