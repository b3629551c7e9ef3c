// The window's game with a friend: dama --host URL makes a game on the server and prints its
// link, dama --join LINK takes its free seat (or the seat this user already holds, or watches);
// then the line to the server feeds game/pritel.cpp as the game waits.
#include "game/main/pritel_sit.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/notace.h"
#include "core/stav.h"
#include "game/partie.h"
#include "game/pritel.h"
#include "platform/net/websocket.h"
#include "platform/os.h"
#include "platform/quote.h"

namespace {

using nlohmann::json;

std::unique_ptr<net::WebSocket> spojeni;
StavPritele stav;
std::string hra_id, zeton;
std::string odmitnuti;  // why the line's last try failed, when it was worth telling

std::filesystem::path soubor_zetonu(const std::string& id) {
  return user_data_folder() / ("pritel-" + id + ".token");
}

std::string precti_zeton(const std::string& id) {
  std::ifstream f(soubor_zetonu(id));
  std::string z;
  std::getline(f, z);
  return z;
}

// The token holds the seat: written whole into a new file that is its owner's alone from the
// start, never readable by others for a moment.
void uloz_zeton(const std::string& id, const std::string& z) {
  std::error_code chyba;
  std::filesystem::create_directories(user_data_folder(), chyba);
  const std::string radek = z + '\n';
  const std::string vada = replace_file(
      soubor_zetonu(id), {reinterpret_cast<const unsigned char*>(radek.data()), radek.size()});
  if (!vada.empty())
    std::fprintf(stderr, "dama: the seat's token could not be kept in %s: %s\n",
                 quoted_path(soubor_zetonu(id)).c_str(), vada.c_str());
}

// A game's id names a file of this user's: only the server's own form of one is taken.
bool je_id_hry(const std::string& id) {
  return !id.empty() && id.size() <= 64 &&
         id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

Cesta cesta_z(const json& ctverce) {
  Cesta c;
  for (const json& s : ctverce) c.push_back(precti_ctverec(s.get<std::string>()));
  return c;
}

void hodiny_z(const json& hodiny) {
  if (!hodiny.is_object()) return;
  stav.hodiny_ms[0] = hodiny.value("white", 0L);
  stav.hodiny_ms[1] = hodiny.value("black", 0L);
}

// One message of the server: the game mirrored as the server holds it; false when it changed
// nothing the game shows.
bool prijmi(const json& m) {
  const std::string t = m.value("t", "");
  stav.pripojeni = false;
  if (t == "state") {
    const std::string sedadlo = m.value("seat", "watcher");
    stav = {};
    stav.strana = sedadlo == "white" ? 1 : sedadlo == "black" ? 2 : 0;
    stav.styl = m.value("style", "normal") == "zrava" ? STYL_ZRAVA : STYL_NORMAL;
    stav.minuty = m.value("minutes", 0);
    stav.zacatek = m.value("position", "start");
    stav.pripojeni = true;
    for (const json& tah : m.at("moves")) stav.tahy.push_back(cesta_z(tah));
    hodiny_z(m.value("clock", json()));
    if (m.contains("result") && m["result"].is_object()) {
      stav.konec = true;
      stav.vysledek = m["result"].value("result", "");
      stav.duvod = m["result"].value("reason", "");
    }
    std::printf("dama: %s\n", stav.strana == 0 ? "watching the game" :
                stav.strana == 1 ? "playing White" : "playing Black");
  } else if (t == "moved") {
    if (m.value("n", 0) == static_cast<int>(stav.tahy.size()) + 1)
      stav.tahy.push_back(cesta_z(m.at("path")));
    hodiny_z(m.value("clock", json()));
  } else if (t == "takeback") {
    const size_t n = m.value("n", 0);
    if (n < stav.tahy.size()) stav.tahy.resize(n);
    hodiny_z(m.value("clock", json()));
  } else if (t == "end") {
    stav.konec = true;
    stav.vysledek = m.value("result", "");
    stav.duvod = m.value("reason", "");
    std::printf("dama: the game is over, %s (%s)\n", printable(stav.vysledek).c_str(),
                printable(stav.duvod).c_str());
  } else {
    if (t == "error")
      std::fprintf(stderr, "dama: the server refused it: %s\n",
                   printable(m.value("message", "")).c_str());
    return false;
  }
  std::fflush(stdout);
  return true;
}

void kazdou_chvili() {
  while (std::optional<net::Event> e = spojeni->poll()) {
    if (e->kind == net::Event::kOpen) {
      json hello = {{"t", "hello"}, {"game", hra_id}};
      if (!zeton.empty()) hello["token"] = zeton;
      spojeni->send(hello.dump());
    } else if (e->kind == net::Event::kClosed) {
      // A refused certificate is told once while it lasts; the line is tried again as after
      // any drop, for a server that mends its certificate.
      if (e->text != odmitnuti && !e->text.empty())
        std::fprintf(stderr, "dama: %s\n", printable(e->text).c_str());
      odmitnuti = e->text;
      if (e->code == 4003 || e->code == 4004)
        std::fprintf(stderr, "dama: %s\n", e->code == 4004 ? "the server has no such game"
                                                           : "that seat is someone else's");
    } else {
      try {
        if (prijmi(json::parse(e->text))) pritel_stav(stav);
      } catch (const json::exception&) {
        // A message the server would not send: left unread.
      }
    }
  }
}

bool chyba(const std::string& text) {
  std::fprintf(stderr, "dama: %s\n", printable(text).c_str());
  return false;
}

}  // namespace

bool spust_pritele(const std::string& adresa, bool zalozit) {
  const std::optional<net::Url> url = net::parse_url(adresa);
  if (!url) return chyba("not an http:// or https:// address of a game server: " + adresa);
  const size_t konec_zakladu = adresa.find('#');
  std::string zaklad = adresa.substr(0, konec_zakladu);
  if (zaklad.back() != '/') zaklad += '/';
  net::Url api = *net::parse_url(zaklad);
  if (zalozit) {
    api.path += "api/games";
    const net::HttpAnswer odpoved = net::post_json(api, "{}");
    const json o = json::parse(odpoved.body, nullptr, false);
    const auto text = [&o](const char* pole) {
      return o.is_object() && o.contains(pole) && o[pole].is_string() ? o[pole].get<std::string>()
                                                                      : std::string();
    };
    if (odpoved.status != 201 || !je_id_hry(text("game")))
      return chyba("the server made no game: " +
                   (odpoved.status && !text("message").empty() ? text("message") : odpoved.body));
    hra_id = text("game");
    zeton = text("token");
    uloz_zeton(hra_id, zeton);
    std::printf("%s#game=%s\n", zaklad.c_str(), hra_id.c_str());
    std::fflush(stdout);
  } else {
    const std::string znacka = "#game=";
    const size_t kde =
        konec_zakladu == std::string::npos ? konec_zakladu : adresa.find(znacka, konec_zakladu);
    if (kde == std::string::npos) return chyba("the link names no game (#game=...): " + adresa);
    hra_id = adresa.substr(kde + znacka.size());
    if (!je_id_hry(hra_id)) return chyba("the link names no game (#game=...): " + adresa);
    zeton = precti_zeton(hra_id);
    if (zeton.empty()) {
      api.path += "api/games/" + hra_id + "/join";
      const net::HttpAnswer odpoved = net::post_json(api, "{}");
      const json o = json::parse(odpoved.body, nullptr, false);
      if (odpoved.status == 0) return chyba("cannot reach the server: " + odpoved.body);
      if (odpoved.status == 404) return chyba("the server has no such game");
      if (odpoved.status == 200 && o.is_object() && o.contains("token") && o["token"].is_string()) {
        zeton = o["token"].get<std::string>();
        uloz_zeton(hra_id, zeton);
      }
    }
  }
  net::Url ws = *net::parse_url(zaklad);
  ws.path += "ws";
  spojeni = std::make_unique<net::WebSocket>(ws, 4003, 4004);
  pritel_kazdou_chvili(kazdou_chvili);
  pritel_odesilej([](int n, const Cesta& cesta) {
    json path = json::array();
    for (unsigned char c : cesta) path.push_back(text_ctverce(c));
    spojeni->send(json{{"t", "move"}, {"n", n}, {"path", path}}.dump());
  });
  return true;
}

void ukonci_pritele() { spojeni.reset(); }
