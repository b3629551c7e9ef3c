// The window's game with a friend over the game's server.
#pragma once
#include <string>

// --host (zalozit) makes a game on the server at adresa and prints its link; --join takes the
// game of the link adresa. Then the line to the server runs until ukonci_pritele. False, with
// one line on standard error, when it cannot begin.
bool spust_pritele(const std::string& adresa, bool zalozit);
void ukonci_pritele();
