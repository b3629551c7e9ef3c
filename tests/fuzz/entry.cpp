// libFuzzer's entry for one target, named by DAMA_FUZZ_ENTRY when the target is built.
#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cstdint>

#include "tests/fuzz/targets.h"

// The readers' failure messages go to standard output; libFuzzer reports on standard error,
// and so do the sanitizers, on a copy of it that stays when a target silences its messages.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet = true;
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(dup(STDERR_FILENO))));
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DAMA_FUZZ_ENTRY(data, size);
  return 0;
}
