// Start-up, the main loop and shutdown.
#pragma once

int dama_main();     // the whole program; returns its exit status
void game_reset();   // every global of the program, all layers, as at program start
