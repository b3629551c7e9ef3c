#include <conio.h>
#include <io.h>

#include <cstdio>

#include "platform/os.h"

void wait_console_key() {
  if (_isatty(_fileno(stdin))) _getch();
}
