// Running the program, ending it, and finding its resource files. Running and ending are the
// backend's (backend.h); what the operating system supplies is in os.h.
#pragma once
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/os.h"

// A resource file: the current directory if it is there, else beside the program (where an
// unpacked archive has it), else where an install puts it (share/dama beside the program's
// games folder). Where none has it, a program of the build tree takes the folder the build put
// it in, an installed one the place it belongs, which a message about it then names.
std::string resource_path(const char* name);

// The build tree's data folder for a program run where the build made it; empty for one
// linked to be installed.
std::filesystem::path build_data_folder();
