// The keyboard as the console gave it: an ordinary key gives its character code (Esc 27,
// space 32, Enter 13, Backspace 8); an extended key gives 0 and then its PC scan code.
#pragma once

// Up to 256 codes wait; keys beyond that are dropped, as a full console buffer dropped them.
int kbhit();  // 1 when a key is waiting; costs an atomic read and a give_turn
// The next key; with none waiting it waits for one. A quit request ends that wait with 27
// and stays pending.
int getch();
// Closing the window, SIGINT and SIGTERM make a quit request, kept until the program ends.
// It is not a key: loops that discard keys cannot swallow it.
bool quit_requested();
// A key waiting or a quit request pending, in one atomic read: what a long computation tests
// to know that it should stop.
bool key_or_quit();
