// dama-server: the web page's files, the making and joining of games over HTTP and their play
// over one WebSocket path (docs/protocol.md), on one port, one thread.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct Nastaveni {
  std::string host = "127.0.0.1";
  unsigned short port = 8000;        // 0: one the system picks
  std::filesystem::path db;          // the store's file
  std::filesystem::path site;        // the page's folder; empty: no page
  std::vector<std::string> origins;  // the origins allowed besides none; empty: the server's own
  size_t max_spojeni = 10000;
  size_t max_z_adresy = 64;   // 0: no bound
  int her_za_minutu = 60;     // games made from one address; 0: no bound
  size_t max_her = 100000;    // games in play at once
  int64_t minuta_ms = 60000;  // a clock's minute: shorter only for tests and trials
};

// Serves until SIGINT or SIGTERM; the exit status. Prints "serving http://HOST:PORT/" on
// standard output once it listens.
int spust_server(const Nastaveni& nastaveni);
