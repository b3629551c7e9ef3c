#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "platform/os.h"

namespace {

// The roaming application data folder, where %APPDATA% points; the system's own answer when
// the variable is missing or not a full path.
std::filesystem::path application_data() {
  if (const wchar_t* variable = _wgetenv(L"APPDATA")) {
    const std::filesystem::path folder(variable);
    if (folder.is_absolute()) return folder;
  }
  PWSTR known = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

}  // namespace

std::filesystem::path user_data_folder() {
  const std::filesystem::path folder = application_data();
  return folder.empty() ? folder : folder / "dama";
}
