// dama-engine: runs the game's rules and computer player without a window.
#include "platform/os.h"
#include "prikazy.h"

int main(int argc, char** argv) {
  prepare_standard_streams();
  return zavri_vystup(spust_nastroj(argc, argv));
}
