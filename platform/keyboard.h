// The keyboard as the console gave it: an ordinary key gives its character code (Esc 27,
// space 32, Enter 13, Backspace 8); an extended key gives 0 and then its PC scan code.
#pragma once

// 1 when a key is waiting or a quit request is pending; costs an atomic read.
int kbhit();
// The next key. With no key waiting but a quit request pending it gives 27 and leaves the
// request pending; with neither it waits.
int getch();
// Closing the window, SIGINT and SIGTERM: kept until the program ends.
bool quit_requested();
