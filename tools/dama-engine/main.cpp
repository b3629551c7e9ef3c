// dama-engine: runs the game's rules and computer player without a window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os.h"
#include "prikazy.h"

int main(int argc, char** argv) {
  prepare_standard_streams();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("dama-engine %s\n", DAMA_VERSION);
    return zavri_vystup(0);
  }
  // Ended by exit, not by a return: in a browser page main has returned to the page at the
  // first wait that handed the thread over, and only exit tells the page the status.
  std::exit(zavri_vystup(spust_nastroj(argc, argv)));
}
