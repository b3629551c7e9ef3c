// Start-up, the main loop and shutdown.
#pragma once

int dama_main();     // the whole program; returns its exit status
// The start-up before the intro: graphics, palette, pictures, the two blocks, the tick hook and
// the hand pointer. Ends the program on a failure.
void spust_zarizeni();
// The game screen after the intro: the pointer's limits and place, panel, lamps, board frame
// and labels.
void priprav_obrazovku();
void rozlouceni();       // the farewell box, during which the game is saved
void uvolni_zarizeni();  // after it: pictures, the two blocks, graphics and the tick hook
void ddama_na_zacatek();  // every global of the program, all layers, as at program start
