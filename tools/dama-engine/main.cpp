// dama-engine: runs the game's rules and computer player without a window.
#include "prikazy.h"

int main(int argc, char** argv) { return spust_nastroj(argc, argv); }
