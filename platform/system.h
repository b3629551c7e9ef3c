// Running the program, ending it, and finding its resource files.
#pragma once
#include <string>

// Runs the program's own flow. The SDL backend runs it on a thread of its own while the
// window lives on the main thread; the headless backend simply calls it.
int platform_run(int (*program)());
// Ends the program with a status. The headless backend throws headless::Exit instead.
[[noreturn]] void platform_exit(int status);
// A resource file: the current directory if it is there, else the folder the build put it in.
std::string resource_path(const char* name);
// After a failure message: waits for a key on the console when standard input is a terminal,
// returns at once otherwise.
void wait_console_key();
