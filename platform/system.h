// Running the program, ending it, and finding its resource files. Running and ending are the
// backend's (backend.h); what the operating system supplies is in os.h.
#pragma once
#include <string>

#include "platform/backend.h"
#include "platform/os.h"

// A resource file: the current directory if it is there, else beside the program (where an
// unpacked archive has it), else where an install puts it (share/dama beside the program's
// bin folder), else the folder the build put it in.
std::string resource_path(const char* name);
