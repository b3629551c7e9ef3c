// dama-server: play a friend over the internet. Options in --help; the protocol in
// docs/protocol.md.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/os.h"
#include "tools/dama-server/server.h"

namespace {

// The defaults in parentheses are only text: of them main fills in just the --db one, so a default
// changed elsewhere has to be changed here as well.
const char* const NAPOVEDA = R"(usage: dama-server [options]

Serves the game's web page, and games between players over the internet, on one port.

  --host ADDRESS          the address to listen on (127.0.0.1)
  --port N                the port, 0 for one the system picks (8000)
  --db FILE               the store (the user's data folder/server.sqlite)
  --site FOLDER           the web page's files (make web's build-web/site); none: no page
  --origin URL            an origin whose pages may play here, given as many times as wanted
                          (without it: the server's own, as the request's Host names it)
  --max-connections N     connections at once (10000)
  --max-per-address N     connections from one address, 0 for no bound (64)
  --games-per-minute N    games made from one address a minute, 0 for no bound (60)
  --max-games N           games in play at once (100000)
  --clock-minute-ms N     how long a clock's minute lasts, for tests and trials (60000)
  --help                  this text
)";

// Takes the text only when from_chars used up every character and the value is at most nejvic, so
// "80a", "-1", "" and a number too big for size_t are all refused. On false kam keeps its old
// value.
bool cislo(std::string_view text, size_t nejvic, size_t& kam) {
  size_t v = 0;
  const auto [konec, chyba] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (chyba != std::errc() || konec != text.data() + text.size() || v > nejvic) return false;
  kam = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  Nastaveni n;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help") {
      std::cout << NAPOVEDA;
      return 0;
    }
    // Every option but --help comes with a value, so the last argument standing alone ends the run
    // here, before its name is compared with the known ones.
    if (i + 1 >= argc) {
      std::cerr << "dama-server: " << (a.starts_with("--") ? "" : "unknown argument ")
                << std::string(a.substr(0, 40)) << (a.starts_with("--") ? " needs a value" : "")
                << " (see --help)\n";
      return 2;
    }
    const std::string_view v = argv[++i];
    // x stays 0 when cislo refuses the text. The casts below run even then, and a refused zero may
    // already be in n, but the dobre check ends the run before either is used. The bounds given to
    // cislo make the casts fit: 65535 for the port's unsigned short.
    size_t x = 0;
    bool dobre = true;
    if (a == "--host")
      n.host = v;
    else if (a == "--port")
      dobre = cislo(v, 65535, x), n.port = static_cast<unsigned short>(x);
    else if (a == "--db")
      n.db = v;
    else if (a == "--site")
      n.site = v;
    else if (a == "--origin")
      n.origins.emplace_back(v);
    else if (a == "--max-connections")
      dobre = cislo(v, 1000000, n.max_spojeni) && n.max_spojeni > 0;
    else if (a == "--max-per-address")
      dobre = cislo(v, 1000000, n.max_z_adresy);
    else if (a == "--games-per-minute")
      dobre = cislo(v, 1000000, x), n.her_za_minutu = static_cast<int>(x);
    else if (a == "--max-games")
      dobre = cislo(v, 100000000, n.max_her);
    else if (a == "--clock-minute-ms")
      dobre = cislo(v, 3600000, x) && x > 0, n.minuta_ms = static_cast<int64_t>(x);
    else {
      std::cerr << "dama-server: unknown option " << std::string(a.substr(0, 40))
                << " (see --help)\n";
      return 2;
    }
    if (!dobre) {
      std::cerr << "dama-server: " << a << " takes a whole number, not "
                << std::string(v.substr(0, 40)) << "\n";
      return 2;
    }
  }
  // Only without --db is the user's folder looked for, so a run that names its store needs no such
  // folder.
  if (n.db.empty()) {
    const std::filesystem::path slozka = user_data_folder();
    if (slozka.empty()) {
      std::cerr << "dama-server: no data folder for the store: give --db FILE\n";
      return 2;
    }
    // With ec the call does not throw, and a folder that exists already is no error.
    std::error_code ec;
    std::filesystem::create_directories(slozka, ec);
    n.db = slozka / "server.sqlite";
  }
  return spust_server(n);
}
