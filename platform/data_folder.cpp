#include "platform/system.h"

// Compiled twice (platform/CMakeLists.txt): with the build tree's data folder for the programs
// the build runs in place, and without it for the programs an install or a package takes.
std::filesystem::path build_data_folder() {
#ifdef DAMA_BUILD_DATA
  return DAMA_BUILD_DATA;
#else
  return {};
#endif
}
