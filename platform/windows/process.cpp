#include <windows.h>

#include "platform/os.h"

int process_id() { return static_cast<int>(GetCurrentProcessId()); }

// A process that may not be opened (another user's) is there all the same; one that has ended
// but is still held open by someone does not run.
bool process_runs(int id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (!process) return id <= 0 || GetLastError() != ERROR_INVALID_PARAMETER;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}
