// What the operating system supplies. Each system is one folder that defines all of this:
// posix/ (Linux and the like), windows/. Nothing here knows of a backend or of the game.
#pragma once
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The folder holding the running program's own file; empty when the system cannot say.
std::filesystem::path program_folder();

// The folder a user's own files of the program live in, where the system keeps such folders:
// $XDG_DATA_HOME/dama or ~/.local/share/dama; %APPDATA%\dama. Not made here: whoever first
// writes there makes it. Empty when there is no such folder to be had.
std::filesystem::path user_data_folder();

// Replaces the file with these bytes, or makes it: they go to a temporary file beside it, of a
// fresh unpredictable name and made exclusively (never through a link someone planted, never
// shared with another writer), which takes the file's name only once it is whole on the disk,
// so an interrupted or failed write leaves the old file as it was and of two writers at once
// the last one's file stands whole. The file keeps the permissions it had; a new one is its
// owner's only. The temporary file's name holds its writer's process id: those left beside the
// file by a writer that no longer runs (one killed in the middle) are removed first, never a
// running writer's. Empty when done; else what failed, in the system's words, with the
// temporary file removed. The folder is not made.
std::string replace_file(const std::filesystem::path& file, std::span<const unsigned char> bytes);

// Where a write to the name lands, as the system resolves it: the name itself when it is no
// symbolic link; else the end of its links, whose folders are the system's reading of every
// link and ".." on the way (a link is followed from the folder it is in), also when the end is
// missing, as the file a write through the link would make. `error` says why there is no such
// place ("is a link loop", a folder on the way that is missing), and `file` is then empty.
struct LinkEnd {
  std::filesystem::path file;
  bool through_link = false;
  std::string error;
};
LinkEnd link_end(const std::filesystem::path& name);

// Why this user may not write the file, as the system judges it for the user (not by the
// owner's write bit alone): empty when it may.
std::string write_refusal(const std::filesystem::path& file);

// A regular file's bytes, up to limit and one more, so that the caller sees a file longer than
// it takes. Anything else at the path (a FIFO, a device, a folder) is refused, looked at before
// and after it is opened and opened without waiting for a writer.
struct FileBytes {
  std::vector<unsigned char> bytes;
  // Empty when read; else "does not exist", "is not a regular file", or "cannot be read: " and
  // the system's words.
  std::string error;
};
FileBytes read_regular_file(const std::filesystem::path& file, size_t limit);

// Renames the file to its name with the suffix, or with the suffix and ".1", ".2" and so on,
// the first of them that is free, never over anything there. The new name; empty on failure.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view suffix);

// A new empty folder of a name of its own (prefix and a few random characters) inside base,
// readable by its owner only. Empty on failure.
std::filesystem::path make_private_folder(const std::filesystem::path& base, std::string_view prefix);
// The path is a folder of the user running the program, not a link to one: what the program
// may remove with all it holds, where others may make folders too (/dev/shm).
bool own_folder(const std::filesystem::path& folder);

// Called first in main. Each of the standard descriptors 0-2 that is closed is opened on the
// null device, so that no file, socket or display connection the program opens later takes its
// number and gets what the program writes to standard output or error; opened for reading
// only, so that a write there still fails as it would have on the closed descriptor. A write to
// a pipe that nobody reads any more fails (EPIPE) instead of ending the program by a signal.
void prepare_standard_streams();

// This process's id; whether a process of that id runs, true when the system cannot tell, so
// that a caller never takes a live process for a gone one.
int process_id();
bool process_runs(int id);

// Calls the routine when the program is asked from outside to end (SIGHUP, SIGINT and SIGTERM,
// each told in one line on standard error; on Windows Ctrl+C, Ctrl+Break and the console
// closing). The routine runs wherever the system delivers the request, possibly interrupting
// any thread: it may only store to lock-free atomics. A second request ends the program at
// once, as the system ends a program that does not listen: a wait the routine cannot reach
// never keeps it alive.
void on_stop_request(void (*routine)());
// The program has kept what it keeps at its end (the game is saved): a second request, which
// ends it at once, then says that nothing is lost rather than that the program ends unsaved.
void note_end_saved();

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
