// What the commands print: an iteration of the search as they print it, and the writing of
// every line to standard output.
#pragma once
#include <string>
#include <string_view>

#include "engine/hledani.h"

// "plies":N,"moves":[["C3-D4",h,p,m],...],"nodes":N: the root moves in the order the
// iteration left them, each with its score triple.
std::string radek_iterace(const Iterace& it);

// Standard output took no more of what a command wrote (a full disk, a reader gone, closed).
// The command stops there: the tool's exit status 3, with what the system said. No fault of
// the input, so no runtime_error that a command's own catch of those could take.
struct ZtracenyVystup {
  explicit ZtracenyVystup(int chyba);  // the errno of the failed write, 0 when unknown
  std::string proc;
};

// Writes the text to standard output at once, so that a lost line stops a long command
// there; throws ZtracenyVystup.
void na_vystup(std::string_view text);
// What is still held for standard output written out; throws ZtracenyVystup when it cannot
// be, or when anything written before was lost.
void dopis_vystup();
