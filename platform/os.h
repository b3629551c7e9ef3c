// What the operating system supplies. Each system is one folder that defines all of this:
// posix/ (Linux and the like), windows/. Nothing here knows of a backend or of the game.
#pragma once
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The folder holding the running program's own file; empty when the system cannot say.
std::filesystem::path program_folder();

// The folder a user's own files of the program live in, where the system keeps such folders:
// $XDG_DATA_HOME/dama or ~/.local/share/dama; %APPDATA%\dama. Not made here: whoever first
// writes there makes it. Empty when there is no such folder to be had.
std::filesystem::path user_data_folder();

// Replaces the file with these bytes, or makes it: they go to a temporary file beside it,
// which takes the file's name only once it is whole on the disk, so an interrupted or failed
// write leaves the old file as it was. False on any failure, with the temporary file removed.
bool replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes);

// A new empty folder of a name of its own (prefix and a few random characters) inside base,
// readable by its owner only. Empty on failure.
std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix);

// Calls the routine when the program is asked from outside to end (SIGHUP, SIGINT and SIGTERM,
// each told in one line on standard error; on Windows Ctrl+C, Ctrl+Break and the console
// closing). The routine runs wherever the system delivers the request, possibly interrupting
// any thread: it may only store to lock-free atomics.
void on_stop_request(void (*routine)());

// The calendar time of the moment in the local time zone.
std::tm local_time(std::time_t moment);

// After a failure message: waits for a key on the console when standard input is a terminal,
// returns at once otherwise.
void wait_console_key();

// A failure that ends the program. The message is the program's own, on standard output as it
// always was; the cause is what the system said, in one line "dama: ..." on standard error.
// Both are kept, and show_failure puts them where the user sees them: on Windows, where a
// windowed program has no console anyone reads, in a message box; elsewhere they are on the
// terminal already and it does nothing.
void failure_message(const char* text);
void failure_cause(const std::string& cause);
void show_failure();
