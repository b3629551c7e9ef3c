// Asks a window to close the way a window manager does (WM_DELETE_WINDOW). Xlib's macros
// clash with the test framework's names, so it lives apart.
#pragma once
#include <string>

bool send_close_request(const std::string& display, unsigned long window);
