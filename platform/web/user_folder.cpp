#include "platform/os.h"

// Mounted by storage.js over the browser's IndexedDB for this site.
std::filesystem::path user_data_folder() { return "/dama"; }
