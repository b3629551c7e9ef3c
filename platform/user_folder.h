// The folder a user's own files of the program live in, where the system keeps such folders.
#pragma once
#include <filesystem>

// $XDG_DATA_HOME/dama, or ~/.local/share/dama when the variable is unset (or not an absolute
// path, which the convention says to ignore). Not made here: whoever first writes there makes
// it. Empty when the user has no home folder to put it in.
std::filesystem::path user_data_folder();
