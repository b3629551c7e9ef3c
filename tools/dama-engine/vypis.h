// An iteration of the search as the commands print it.
#pragma once
#include <string>

#include "hledani.h"

// "plies":N,"moves":[["C3-D4",h,p,m],...],"nodes":N: the root moves in the order the
// iteration left them, each with its score triple.
std::string radek_iterace(const Iterace& it);
