#include <conio.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/os.h"

namespace {

std::string kept_message, kept_cause;

std::wstring wide(const std::string& utf8) {
  // The length is passed, so no terminator is counted; empty text gives 0 and an empty result.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

}  // namespace

// The C library holds descriptors 0-2 as the standard streams from the start, with no handle
// behind them when the program was started without one, so no file it opens takes their
// numbers; and no signal comes of a pipe nobody reads.
void prepare_standard_streams() {}

void wait_console_key() {
  if (_isatty(_fileno(stdin))) _getch();
}

void failure_message(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  kept_message += text;
}

void failure_cause(const std::string& cause) {
  std::fprintf(stderr, "dama: %s\n", cause.c_str());
  kept_cause = cause;
}

// The message as the program wrote it, the cause below it.
void show_failure() {
  if (kept_message.empty() && kept_cause.empty()) return;
  std::string text = kept_message;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (!kept_cause.empty()) text += (text.empty() ? "" : "\n\n") + kept_cause;
  MessageBoxW(nullptr, wide(text).c_str(), L"d\u00e1ma", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
