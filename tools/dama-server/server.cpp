/*
 * Runs the whole server on one thread: HTTP requests, WebSocket connections, the games' positions
 * and clocks, and the store's writes. A socket starts in a Pozadavky and, after an accepted
 * upgrade, passes to a Spojeni, whose messages reach their handlers through Server::zprava. A
 * handler changes the game in memory at once and queues a Zapis; vyprazdni writes the queued group
 * and then runs the callbacks that send. Nothing is locked, because handlers run one at a time.
 * Callbacks look their game up again by id, as the Stul they started from may have been replaced
 * meanwhile.
 */
#include "tools/dama-server/server.h"

#include <sys/random.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "core/stav.h"
#include "game/hra_v_pameti.h"
#include "tools/dama-server/pravidla.h"
#include "tools/dama-server/sklad.h"
#include "tools/dama-server/staticke.h"
#include "tools/dama-server/zprava.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Cas = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Bounds a WebSocket message and an HTTP body alike.
constexpr size_t NEJDELSI_ZPRAVA = 4096;
// Players' and watchers' connections count together.
constexpr size_t NEJVIC_SPOJENI_HRY = 32;
// Moves of both sides together; the game that reaches it is drawn with the reason "limit".
constexpr size_t NEJVIC_TAHU = 1000;
constexpr size_t NEJDELSI_JMENO = 32;
constexpr size_t NEJVIC_VE_FRONTE = 1024;  // messages waiting for a reader that does not read
// A connection may send 20 messages at a stroke and 10 a second after that; Spojeni::precteno
// keeps the count.
constexpr double ZPRAV_ZA_SEKUNDU = 10, NARAZ_ZPRAV = 20;
// Counted over the connection's whole life: messages accepted in between do not lower it.
constexpr int NEJVIC_ZAHOZENYCH = 100;

// Close codes of our own (docs/protocol.md).
constexpr unsigned short ZAVRI_TOKEN = 4003, ZAVRI_HRA = 4004;

// Each byte gives two digits, so 16 bytes make the 32 characters that the join route expects of a
// game's id. A failing random source throws; nothing weaker takes its place.
std::string nahodne_hex(size_t bajtu) {
  std::vector<unsigned char> b(bajtu);
  // getrandom may give fewer bytes than asked or be interrupted by a signal, so it is asked again
  // for the rest until all are there.
  for (size_t hotovo = 0; hotovo < bajtu;) {
    const ssize_t r = getrandom(b.data() + hotovo, bajtu - hotovo, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("the system's random source: ") + std::strerror(errno));
    }
    hotovo += static_cast<size_t>(r);
  }
  static const char* const cislice = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) s += {cislice[c >> 4], cislice[c & 15]};
  return s;
}

// Compared in a time that does not tell how much of it matched.
bool stejne(const std::string& a, const std::string& b) {
  // Only a wrong length ends it early, and that tells nothing: every token made here has 64
  // characters.
  if (a.size() != b.size()) return false;
  unsigned char rozdil = 0;
  for (size_t i = 0; i < a.size(); ++i) rozdil |= static_cast<unsigned char>(a[i] ^ b[i]);
  return rozdil == 0;
}

// Sides are 1 for white and 2 for black throughout, so 3 - strana is the other side; 0 is a
// watcher.
const char* misto(int strana) { return strana == 1 ? "white" : strana == 2 ? "black" : "watcher"; }
// Takes the winner's side, 1 or 2; it has no answer for a draw, whose text the callers write
// themselves.
const char* vitez(int strana) { return strana == 1 ? "1-0" : "0-1"; }

std::string spoj_cestu(const std::vector<unsigned char>& cesta) {
  std::string s;
  for (const std::string& c : text_cesty(cesta)) s += (s.empty() ? "" : "-") + c;
  return s;
}

// The reverse of spoj_cestu: reads two characters at every third place and skips the dash without
// looking at it, so "c3-d4" is read at 0 and 3. It is meant for texts spoj_cestu wrote.
std::vector<unsigned char> rozloz_cestu(const std::string& text) {
  std::vector<unsigned char> cesta;
  for (size_t i = 0; i + 2 <= text.size(); i += 3)
    cesta.push_back(precti_ctverec(text.substr(i, 2)));
  return cesta;
}

// The bound counts bytes, so 20 letters of two bytes each are already too long. An empty name
// passes; control characters do not.
bool dobre_jmeno(const std::string& jmeno) {
  if (jmeno.size() > NEJDELSI_JMENO) return false;
  for (unsigned char c : jmeno)
    if (c < 0x20 || c == 0x7f) return false;
  // nlohmann's reader has refused text that is no UTF-8 already.
  return true;
}

class Spojeni;

// An offer lives in memory only: neither a restart nor obnov brings it back.
struct Nabidka {
  DruhNabidky druh;
  int strana;
};

// A game the server holds: what the store keeps of it, its position, clocks and connections.
struct Stul {
  // Holds the result, names, tokens and clock values as they are now; a handler changes them
  // before the store has them.
  ZaznamHry z;  // z.tahy is not kept up to date here: tahy is
  Deska deska;
  // The moves played so far, from which vezmi_zpet builds the position again. Together with deska
  // it must change in step.
  std::vector<std::vector<unsigned char>> tahy;
  Cas::time_point od;  // when the running clock last started
  std::optional<Nabidka> nabidka;
  // Weak, so a game does not keep a closed connection alive. Whoever walks the list has to lock
  // each one and skip those that are gone.
  std::vector<std::weak_ptr<Spojeni>> spojeni;
  // Waits for the flag of the side to move; hlidej_cas sets it, and it goes with its Stul.
  net::steady_timer praporek;
  explicit Stul(net::io_context& ioc) : praporek(ioc) {}

  bool turnaj() const { return z.minuty > 0; }
  bool hraje_se() const { return z.vysledek.empty(); }
  // Three things are needed: a game with minutes, its first move made, and no result yet. Setting
  // a result therefore stops the clock at once.
  bool hodiny_bezi() const { return turnaj() && z.hodiny_bezi && hraje_se(); }
  // The stored time, less what has passed since od for the side whose clock runs. With 60000
  // stored and od 1500 ms ago it gives 58500; the other side's stored value holds as it is. Never
  // below zero.
  int64_t zbyva(int strana, Cas::time_point ted) const {
    int64_t ms = z.zbyva[strana - 1];
    if (hodiny_bezi() && strana == deska.hrac)
      ms -= std::chrono::duration_cast<std::chrono::milliseconds>(ted - od).count();
    return std::max<int64_t>(ms, 0);
  }
  // Charges the running clock up to ted and starts it again from there.
  void odecti(Cas::time_point ted) {
    // Has to come before od moves, because zbyva measures from od, and while deska.hrac is still
    // the side whose clock ran.
    if (hodiny_bezi()) z.zbyva[deska.hrac - 1] = zbyva(deska.hrac, ted);
    od = ted;
  }
};

// What a change of the games waits for: its writes to the store, then what it sends.
struct Zapis {
  // Runs later, inside the transaction, so it carries copies of its values and not references into
  // a Stul.
  std::function<void(Sklad&)> zapis;  // empty when nothing is written
  // ulozeno tells the fate of the whole group: one failed write makes it false for every change in
  // it, even for those that wrote nothing.
  std::function<void(bool ulozeno)> hotovo;
};

class Server;

// One WebSocket. Its pending read and write hold it by shared_ptr, while games and queued
// callbacks hold it weakly, so it dies when its last operation ends. At most one read and one
// write are under way at a time: cti and precteno take turns at reading, posli and pis at writing.
class Spojeni : public std::enable_shared_from_this<Spojeni> {
 public:
  Spojeni(Server& server, tcp::socket socket, const net::ip::address& adresa);
  ~Spojeni();
  void zacni(http::request<http::string_body> pozadavek);
  void posli(std::shared_ptr<const std::string> text);
  void posli(const json& j) { posli(std::make_shared<const std::string>(j.dump())); }
  void chyba(const std::string& kod, const std::string& text, const std::string& re);
  void zavri(unsigned short kod);

  // Set by Server::pozdrav before the state is sent and emptied by Server::odchod, so a callback
  // can tell from it whether the connection still belongs to the game.
  std::string hra;  // the game's id once hello is taken
  int strana = 0;   // 0 watching

 private:
  void cti();
  void precteno(beast::error_code ec);
  void pis();
  Server& server_;
  websocket::stream<beast::tcp_stream> ws_;
  net::ip::address adresa_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> fronta_;
  // pise_ is true while a write is under way, pozdravil_ once a hello was read, and konci_ once
  // the connection is ending and nothing more may be sent.
  bool pise_ = false, pozdravil_ = false, konci_ = false;
  // The close code asked for, 0 for none. It waits here until fronta_ has been sent.
  unsigned short zavrit_ = 0;
  net::steady_timer pozdrav_;
  double zetony_ = NARAZ_ZPRAV;
  Cas::time_point doplneno_ = Cas::now();
  int zahozeno_ = 0;
};

// Owns everything the connections share. They hold it by reference and report their end to it from
// their destructors, so the order of the members matters: those declared last are destroyed first,
// and what the destructors touch must be declared before what destroys the connections.
class Server {
 public:
  explicit Server(const Nastaveni& n);
  int bez();

  // Called by the connections.
  void zprava(Spojeni& s, const Zprava& z, const std::string& typ);
  void odchod(Spojeni& s);
  bool pusti_pozadavek(const http::request<http::string_body>& r) const;
  void odpovez_api(const http::request<http::string_body>& r, const net::ip::address& adresa,
                   std::function<void(http::message_generator)> odpoved);
  void spojeni_konci(const net::ip::address& adresa);
  const Nastaveni& nastaveni() const { return n_; }
  net::io_context& ioc() { return ioc_; }

 private:
  void prijimej();
  void zapis(Zapis z);
  void vyprazdni();
  void rozesli(Stul& s, const json& j);
  json stav(const Stul& s, int strana, Cas::time_point ted) const;
  json hodiny(const Stul& s, Cas::time_point ted) const;
  json pritomnost(const Stul& s) const;
  void hlidej_cas(Stul& s);
  bool zkontroluj_cas(Stul& s, Cas::time_point ted);
  void skonci(Stul& s, std::string vysledek, std::string duvod);
  void tah(Spojeni& sp, const Zprava& z);
  void nabidka(Spojeni& sp, const Zprava& z);
  void odpoved(Spojeni& sp, const Zprava& z);
  void vezmi_zpet(Stul& s, Cas::time_point ted);
  void pozdrav(Spojeni& sp, const Zprava& z);
  std::unique_ptr<Stul> postav_stul(const ZaznamHry& z);
  void obnov(const std::string& id);
  int pocet_mist(const Stul& s, int strana) const;

  void nova_hra(const http::request<http::string_body>& r, const json& telo,
                const net::ip::address& adresa,
                const std::function<void(http::message_generator)>& odpoved);
  Stul* stul(const Spojeni& s);

  Nastaveni n_;
  // Before the io_context: the connections its end destroys count themselves off here.
  size_t spojeni_ = 0;
  // Open connections by address; an address without any has no entry.
  std::unordered_map<net::ip::address, size_t> z_adresy_;
  // A store of tokens for making games: how many were left and when that was reckoned. nova_hra
  // refills it from the time passed.
  struct Vedro {
    double zetony;
    Cas::time_point kdy;
  };
  std::unordered_map<net::ip::address, Vedro> tvurci_;
  net::io_context ioc_{1};
  tcp::acceptor acceptor_{ioc_};
  Sklad sklad_;
  // Stands before the constructor's body, which replays the stored games and so needs the rules
  // ready.
  HraVPameti pravidla_;
  // After it: the games' timers go before the io_context does.
  std::unordered_map<std::string, std::unique_ptr<Stul>> stoly_;
  // While it is not empty a run of vyprazdni is already posted, which is why zapis posts one only
  // for the first entry.
  std::vector<Zapis> cekajici_;
  friend class Spojeni;
};

// Takes only the HTTP version and keep-alive from the request, so an answer that comes after a
// write can be made from a blank request carrying those two.
http::message_generator json_odpoved(const http::request<http::string_body>& r, http::status st,
                                     const json& telo) {
  http::response<http::string_body> res{st, r.version()};
  res.set(http::field::content_type, "application/json");
  res.set(http::field::cache_control, "no-store");
  res.keep_alive(r.keep_alive());
  res.body() = telo.dump();
  res.prepare_payload();
  return res;
}

http::message_generator chyba_api(const http::request<http::string_body>& r, http::status st,
                                  const char* kod, const std::string& text) {
  return json_odpoved(r, st, {{"error", kod}, {"message", text}});
}

// ---------------------------------------------------------------------------------------------
// One HTTP connection: requests one after another, until one asks for the WebSocket.

class Pozadavky : public std::enable_shared_from_this<Pozadavky> {
 public:
  Pozadavky(Server& server, tcp::socket socket, net::ip::address adresa)
      : server_(server), stream_(std::move(socket)), adresa_(std::move(adresa)) {}
  // Gives back the connection's place in the counts, unless a Spojeni has taken the place over;
  // its destructor then does it, so each accepted socket is counted off once.
  ~Pozadavky() {
    if (!predano_) server_.spojeni_konci(adresa_);
  }
  void cti() {
    // A parser reads one message only, so each request gets a new one. buffer_ stays, because it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(8192);
    parser_->body_limit(NEJDELSI_ZPRAVA);
    // Not set again until the next cti, so the ten seconds cover waiting for the request, reading
    // it and sending its answer. An idle kept connection ends the same way.
    stream_.expires_after(10s);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->precteno(ec); });
  }

 private:
  void precteno(beast::error_code ec) {
    // There is no whole request to answer, so a blank one stands in. The connection has to end
    // after it: the unread rest would otherwise be taken for the next request.
    if (ec == http::error::body_limit || ec == http::error::header_limit) {
      http::request<http::string_body> r;
      odesli(chyba_api(r, http::status::payload_too_large, "too_big", "the request is too big"),
             false);
      return;
    }
    // A timeout or a peer that left: nothing is started any more, so the last reference goes and
    // the destructor counts the connection off.
    if (ec) return;
    http::request<http::string_body> r = parser_->release();
    if (websocket::is_upgrade(r)) {
      if (r.target() != "/ws") {
        odesli(chyba_api(r, http::status::not_found, "no_route", "the WebSocket is at /ws"), false);
      } else if (!server_.pusti_pozadavek(r)) {
        odesli(chyba_api(r, http::status::forbidden, "bad_origin", "this origin may not play here"),
               false);
      } else {
        // From here on the Spojeni answers for the place in the counts. The stream's own timer is
        // switched off, as the WebSocket brings its own timeouts.
        predano_ = true;
        stream_.expires_never();
        std::make_shared<Spojeni>(server_, stream_.release_socket(), adresa_)->zacni(std::move(r));
      }
      return;
    }
    const std::string_view cil = r.target();
    if (cil.starts_with("/api/")) {
      // Copied now, since r is gone by the time an answer that waits for the store is sent.
      const bool dal = r.keep_alive();
      server_.odpovez_api(r, adresa_, [self = shared_from_this(), dal](http::message_generator m) {
        self->odesli(std::move(m), dal);
      });
      return;
    }
    odesli(staticky_soubor(server_.nastaveni().site, r), r.keep_alive());
  }

  // Sends one answer and reads the next request only when it is out, so requests sent in a row are
  // answered in their order.
  void odesli(http::message_generator m, bool dal) {
    beast::async_write(stream_, std::move(m),
                       [self = shared_from_this(), dal](beast::error_code ec, size_t) {
                         if (ec || !dal) {
                           beast::error_code e;
                           // Closes the sending side only; the socket itself closes when this
                           // handler lets go of self.
                           self->stream_.socket().shutdown(tcp::socket::shutdown_send, e);
                           return;
                         }
                         self->cti();
                       });
  }

  Server& server_;
  beast::tcp_stream stream_;
  net::ip::address adresa_;
  beast::flat_buffer buffer_;
  // Optional so that emplace can build a fresh parser in place for each request.
  std::optional<http::request_parser<http::string_body>> parser_;
  bool predano_ = false;
};

// ---------------------------------------------------------------------------------------------

Spojeni::Spojeni(Server& server, tcp::socket socket, const net::ip::address& adresa)
    : server_(server), ws_(std::move(socket)), adresa_(adresa), pozdrav_(server.ioc()) {}

Spojeni::~Spojeni() { server_.spojeni_konci(adresa_); }

void Spojeni::zacni(http::request<http::string_body> pozadavek) {
  // Ten seconds for the handshake. After it a quiet peer is pinged, and dropped when nothing at
  // all comes from it for thirty seconds.
  ws_.set_option(websocket::stream_base::timeout{10s, 30s, true});
  ws_.read_message_max(NEJDELSI_ZPRAVA);
  ws_.async_accept(pozadavek, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return;
    // A connection that has not said hello in ten seconds is closed, so it cannot hold a place for
    // nothing. The timer holds it weakly, lest the wait keep a dead connection alive.
    self->pozdrav_.expires_after(10s);
    self->pozdrav_.async_wait([w = std::weak_ptr<Spojeni>(self)](beast::error_code ec) {
      auto s = w.lock();
      if (!ec && s && !s->pozdravil_) s->zavri(websocket::close_code::policy_error);
    });
    self->cti();
  });
}

void Spojeni::cti() {
  ws_.async_read(buffer_,
                 [self = shared_from_this()](beast::error_code ec, size_t) { self->precteno(ec); });
}

// Handles the end of every read. One read is always pending, so the end of a connection shows up
// here as an error, and this is where the game hears of it through odchod.
void Spojeni::precteno(beast::error_code ec) {
  if (ec) {
    // A message past the bound ends the connection with 1009; Beast has sent that close.
    konci_ = true;
    pozdrav_.cancel();
    server_.odchod(*this);
    return;
  }
  // Copied out and the buffer emptied before anything else, because the next read adds to what the
  // buffer still holds.
  const std::string text = beast::buffers_to_string(buffer_.data());
  buffer_.consume(buffer_.size());
  // Once a close is asked for, what still comes is read and dropped.
  if (!konci_ && zavrit_ == 0) {
    const Cas::time_point ted = Cas::now();
    // Refills the tokens for the time since the last message, never above 20. From 0 tokens, a
    // quarter of a second gives 2.5: two messages pass and a third at once is refused.
    zetony_ =
        std::min(NARAZ_ZPRAV, zetony_ + ZPRAV_ZA_SEKUNDU *
                                            std::chrono::duration<double>(ted - doplneno_).count());
    doplneno_ = ted;
    if (zetony_ < 1) {
      chyba("rate_limited", "too many messages: wait a moment", "");
      if (++zahozeno_ >= NEJVIC_ZAHOZENYCH) zavri(websocket::close_code::policy_error);
    } else {
      zetony_ -= 1;
      // A binary frame is made into a failed reading, so it gets the same bad_message answer as
      // text that cannot be read.
      const CteniZpravy c =
          ws_.got_text() ? precti_zpravu(text) : CteniZpravy{{}, "", "a binary frame"};
      if (!c.zprava) {
        chyba("bad_message", c.chyba, c.typ);
      } else if ((c.zprava->typ == TypZpravy::HELLO) == pozdravil_) {
        chyba("bad_message", pozdravil_ ? "hello comes once" : "the first message is hello", c.typ);
      } else {
        if (c.zprava->typ == TypZpravy::HELLO) {
          // Set before the server judges the hello, so one hello is all a connection gets, even
          // when it is refused.
          pozdravil_ = true;
          pozdrav_.cancel();
        }
        server_.zprava(*this, *c.zprava, c.typ);
      }
    }
  }
  // Reads on also after a refusal or while a close waits its turn, because only a pending read
  // notices that the other side has gone.
  cti();
}

// The text is shared, so a message to a whole game is written out once and each queue holds only a
// pointer to it.
void Spojeni::posli(std::shared_ptr<const std::string> text) {
  // Nothing is queued after zavri, so an error that explains a close has to be sent before it.
  if (konci_ || zavrit_) return;
  if (fronta_.size() >= NEJVIC_VE_FRONTE) {
    // A reader that takes nothing keeps no memory of the server's.
    konci_ = true;
    // Closing the socket makes the pending read fail, and precteno then takes the connection out
    // of its game.
    beast::get_lowest_layer(ws_).socket().close();
    return;
  }
  fronta_.push_back(std::move(text));
  // With a write under way the text just waits: the end of that write calls pis for the next one.
  if (!pise_) pis();
}

// re is the type of the message that was refused; it is left out when the type could not be read.
void Spojeni::chyba(const std::string& kod, const std::string& text, const std::string& re) {
  json j = {{"t", "error"}, {"code", kod}, {"message", text}};
  if (!re.empty()) j["re"] = re;
  posli(j);
}

// The close waits behind the messages already queued, so the player still gets the error sent
// before it. The first code stands; a later call changes nothing.
void Spojeni::zavri(unsigned short kod) {
  if (konci_ || zavrit_) return;
  zavrit_ = kod;
  if (!pise_) pis();
}

// Sends the front of the queue and is called again when that is done. With the queue empty it
// stops, or starts the close that zavri asked for.
void Spojeni::pis() {
  if (fronta_.empty()) {
    pise_ = false;
    if (zavrit_ && !konci_) {
      // Set before the close starts, so it starts only once.
      konci_ = true;
      ws_.async_close(websocket::close_reason(zavrit_),
                      [self = shared_from_this()](beast::error_code) {});
    }
    return;
  }
  pise_ = true;
  ws_.text(true);
  // The text stays at the front until its write ends, as the buffer only points at it. That is why
  // pop_front is in the handler.
  ws_.async_write(net::buffer(*fronta_.front()),
                  [self = shared_from_this()](beast::error_code ec, size_t) {
                    self->fronta_.pop_front();
                    if (ec) {
                      // Only stops the sending; leaving the game is left to the read, which fails
                      // too once the connection is gone.
                      self->konci_ = true;
                      self->fronta_.clear();
                      self->pise_ = false;
                      return;
                    }
                    self->pis();
                  });
}

// ---------------------------------------------------------------------------------------------

Server::Server(const Nastaveni& n) : n_(n), sklad_(n.db) {
  // Brings back every stored game by playing its moves again. A game whose position cannot be read
  // is left out and the others still load.
  for (const ZaznamHry& z : sklad_.vsechny_hry())
    if (auto s = postav_stul(z)) stoly_.emplace(z.id, std::move(s));
}

// Makes a playable game from its record; used at the start, for a new game and by obnov. Null when
// the position cannot be read.
std::unique_ptr<Stul> Server::postav_stul(const ZaznamHry& z) {
  const CteniPozice p = precti_pozici(z.pozice);
  if (!p.pozice) return nullptr;
  auto s = std::make_unique<Stul>(ioc_);
  s->z = z;
  s->deska = nova_deska(*p.pozice);
  for (const std::string& t : z.tahy) {
    std::vector<unsigned char> cesta = rozloz_cestu(t);
    // The store holds only moves the rules took; one they no longer take ends the replay.
    if (!zahraj_cestu(s->deska, cesta)) break;
    s->tahy.push_back(std::move(cesta));
  }
  s->z.tahy.clear();
  // A clock that was running goes on from its stored value, so the time the server was down is
  // charged to nobody.
  s->od = Cas::now();
  hlidej_cas(*s);
  return s;
}

// The game as the store has it, after a write that failed: what its players were told stands.
void Server::obnov(const std::string& id) {
  const auto it = stoly_.find(id);
  if (it == stoly_.end()) return;
  // Changes of the same game that are in memory but not in the store are lost with this, as is an
  // open offer.
  auto novy = postav_stul(sklad_.hra(id));
  if (!novy) return;
  // The connections are the one thing the store does not know, so they move over to the new Stul.
  novy->spojeni = std::move(it->second->spojeni);
  // Destroys the old Stul and its timer; any reference to it held across this call is dead.
  it->second = std::move(novy);
}

// Gives the exit code: 2 for a host that is no address, 1 for one that cannot be listened on, 0
// after a signal ended the loop.
int Server::bez() {
  beast::error_code ec;
  const tcp::endpoint kde(net::ip::make_address(n_.host, ec), n_.port);
  if (ec) {
    std::cerr << "dama-server: --host " << n_.host << " is no address\n";
    return 2;
  }
  acceptor_.open(kde.protocol());
  // Lets a restarted server take its port again while connections of the last run linger in the
  // system.
  acceptor_.set_option(net::socket_base::reuse_address(true));
  acceptor_.bind(kde, ec);
  if (ec) {
    std::cerr << "dama-server: cannot listen on " << n_.host << ":" << n_.port << ": "
              << ec.message() << "\n";
    return 1;
  }
  acceptor_.listen(net::socket_base::max_listen_connections);
  // Asked of the socket and not taken from n_, because with --port 0 only the system knows the
  // port.
  const tcp::endpoint misto = acceptor_.local_endpoint();
  const std::string host = misto.address().is_v6() ? "[" + misto.address().to_string() + "]"
                                                   : misto.address().to_string();
  std::cout << "dama-server: serving http://" << host << ":" << misto.port() << "/ ("
            << stoly_.size() << " games in " << n_.db.string() << ")" << std::endl;
  net::signal_set signaly(ioc_, SIGINT, SIGTERM);
  // Changes still waiting are written before the loop stops. The messages sent for them may not
  // get out any more, but the store has the moves.
  signaly.async_wait([this](beast::error_code, int) {
    vyprazdni();
    ioc_.stop();
  });
  prijimej();
  ioc_.run();
  return 0;
}

void Server::prijimej() {
  acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (!ec) {
      beast::error_code e;
      const net::ip::address adresa = socket.remote_endpoint(e).address();
      // The [] makes an entry of 0 for a new address, so a refused socket has to take it away
      // again.
      size_t& z_adresy = z_adresy_[adresa];
      // e is set when the peer has left before it could be asked for its address. A bound of 0 on
      // one address means no bound.
      if (e || spojeni_ >= n_.max_spojeni || (n_.max_z_adresy && z_adresy >= n_.max_z_adresy)) {
        if (z_adresy == 0) z_adresy_.erase(adresa);
        socket.close(e);
      } else {
        // Counted before the Pozadavky exists, since its destructor counts it off whatever happens
        // next.
        ++spojeni_;
        ++z_adresy;
        std::make_shared<Pozadavky>(*this, std::move(socket), adresa)->cti();
      }
    }
    // Accepting goes on after a failed accept as well.
    prijimej();
  });
}

void Server::spojeni_konci(const net::ip::address& adresa) {
  --spojeni_;
  const auto it = z_adresy_.find(adresa);
  if (it != z_adresy_.end() && --it->second == 0) z_adresy_.erase(it);
}

// Allowed: no Origin (a program, which could send any), one of --origin, or without those the
// one whose host and port are the Host header's.
bool Server::pusti_pozadavek(const http::request<http::string_body>& r) const {
  const auto o = r.find(http::field::origin);
  if (o == r.end()) return true;
  const std::string origin(o->value());
  // With --origin given, the server's own origin passes only when it is in the list too. The
  // comparison is exact, capitals included.
  if (!n_.origins.empty())
    return std::find(n_.origins.begin(), n_.origins.end(), origin) != n_.origins.end();
  const auto h = r.find(http::field::host);
  if (h == r.end()) return false;
  // Host names do not differ by capitals, so both sides are lowered before they are compared.
  auto mala = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string host = mala(std::string(h->value())), puvod = mala(origin);
  // The port counts: a Host ending in :8000 needs an Origin ending in :8000. Either scheme will
  // do, as a proxy in front may speak https while this server sees http.
  return puvod == "http://" + host || puvod == "https://" + host;
}

// ---------------------------------------------------------------------------------------------
// The store's writes in groups: every change waits in cekajici_ until the handlers already
// queued have run, then all that came meanwhile are written in one transaction, and only once
// it is on the disk is anything of them sent.

void Server::zapis(Zapis z) {
  cekajici_.push_back(std::move(z));
  // Only the first change of a group posts the run; those that come before it starts join the same
  // transaction.
  if (cekajici_.size() == 1) net::post(ioc_, [this] { vyprazdni(); });
}

// Writes one group and runs its callbacks. Called from the posted handler, and once more by the
// signal handler before the loop stops.
void Server::vyprazdni() {
  std::vector<Zapis> davka;
  // The list is taken away first, so a change queued from a callback starts a new group and does
  // not alter the one being walked.
  davka.swap(cekajici_);
  if (davka.empty()) return;
  bool ulozeno = true;
  // A group of messages alone needs no transaction, but its messages still come after the changes
  // queued before them.
  const bool pise =
      std::any_of(davka.begin(), davka.end(), [](const Zapis& z) { return bool(z.zapis); });
  if (pise) {
    try {
      sklad_.zacni();
      for (const Zapis& z : davka)
        if (z.zapis) z.zapis(sklad_);
      sklad_.potvrd();
    } catch (const std::exception& e) {
      std::cerr << "dama-server: " << e.what() << "\n";
      sklad_.zrus();
      ulozeno = false;
    }
  }
  // In the order the changes were queued: a move's message goes out before the end it caused.
  for (const Zapis& z : davka) z.hotovo(ulozeno);
}

// ---------------------------------------------------------------------------------------------

void Server::rozesli(Stul& s, const json& j) {
  const auto text = std::make_shared<const std::string>(j.dump());
  for (auto& w : s.spojeni)
    if (auto sp = w.lock()) sp->posli(text);
}

// Milliseconds left at ted, or null for a game without clocks. "running" is null before the first
// move and after the end.
json Server::hodiny(const Stul& s, Cas::time_point ted) const {
  if (!s.turnaj()) return nullptr;
  return {{"white", s.zbyva(1, ted)},
          {"black", s.zbyva(2, ted)},
          {"running", s.hodiny_bezi() ? json(misto(s.deska.hrac)) : json(nullptr)}};
}

// One player may have several connections to a seat, so the seat is empty only when this gives 0.
int Server::pocet_mist(const Stul& s, int strana) const {
  int n = 0;
  for (const auto& w : s.spojeni)
    if (auto sp = w.lock(); sp && sp->strana == strana) ++n;
  return n;
}

json Server::pritomnost(const Stul& s) const {
  return {{"t", "presence"}, {"white", pocet_mist(s, 1) > 0}, {"black", pocet_mist(s, 2) > 0}};
}

// The whole game for one connection. Only "seat" depends on strana, and the tokens are left out,
// as watchers get this message too.
json Server::stav(const Stul& s, int strana, Cas::time_point ted) const {
  json tahy = json::array();
  for (const auto& t : s.tahy) tahy.push_back(text_cesty(t));
  json j = {{"t", "state"},
            {"game", s.z.id},
            {"seat", misto(strana)},
            {"style", s.z.styl == STYL_ZRAVA ? "zrava" : "normal"},
            {"minutes", s.z.minuty},
            {"position", s.z.pozice},
            {"names", {{"white", s.z.jmena[0]}, {"black", s.z.jmena[1]}}},
            {"moves", tahy},
            {"n", s.tahy.size()},
            {"turn", s.hraje_se() ? json(misto(s.deska.hrac)) : json(nullptr)},
            {"clock", hodiny(s, ted)},
            {"result", nullptr},
            {"offer", nullptr},
            {"present", {{"white", pocet_mist(s, 1) > 0}, {"black", pocet_mist(s, 2) > 0}}},
            {"free", s.z.volne}};
  if (!s.hraje_se()) j["result"] = {{"result", s.z.vysledek}, {"reason", s.z.duvod}};
  if (s.nabidka)
    j["offer"] = {{"kind", jmeno_druhu(s.nabidka->druh)}, {"by", misto(s.nabidka->strana)}};
  return j;
}

// The flag of the side to move falls when its clock runs out, whether or not a message comes.
void Server::hlidej_cas(Stul& s) {
  // Drops the wait for the side that moved before; its handler then comes with an error and
  // returns.
  s.praporek.cancel();
  if (!s.hodiny_bezi()) return;
  const Cas::time_point ted = Cas::now();
  s.praporek.expires_at(ted + std::chrono::milliseconds(s.zbyva(s.deska.hrac, ted)));
  // The handler keeps the id and not the Stul, which obnov may replace during the wait.
  const std::string id = s.z.id;
  s.praporek.async_wait([this, id](beast::error_code ec) {
    if (ec) return;
    const auto it = stoly_.find(id);
    // A wait that had run out just before a cancel still comes without an error. The clock is
    // looked at again, then, and if time is left the wait starts anew.
    if (it != stoly_.end() && !zkontroluj_cas(*it->second, Cas::now())) hlidej_cas(*it->second);
  });
}

// Ends the game when the running clock is out: whether it did.
bool Server::zkontroluj_cas(Stul& s, Cas::time_point ted) {
  if (!s.hodiny_bezi() || s.zbyva(s.deska.hrac, ted) > 0) return false;
  // Has to come before skonci: once there is a result the clock no longer counts as running and
  // nothing would be charged.
  s.odecti(ted);
  skonci(s, vitez(3 - s.deska.hrac), "time");
  return true;
}

// Ends the game in memory at once, so a message handled next already gets game_over, then queues
// the write and the news. The callers are a fallen flag, a resignation, an agreed draw and a move
// that ended the game.
void Server::skonci(Stul& s, std::string vysledek, std::string duvod) {
  s.z.vysledek = vysledek;
  s.z.duvod = duvod;
  s.nabidka.reset();
  s.praporek.cancel();
  // Copies, because the write runs later and must store the clocks as they are now.
  const int64_t zbyva[2] = {s.z.zbyva[0], s.z.zbyva[1]};
  const std::string id = s.z.id;
  const bool bezi = s.z.hodiny_bezi;
  zapis({[id, vysledek, duvod, zbyva, bezi](Sklad& k) {
           k.hodiny(id, zbyva, bezi);
           k.konec(id, vysledek, duvod);
         },
         [this, id, vysledek, duvod](bool ulozeno) {
           const auto it = stoly_.find(id);
           if (it == stoly_.end()) return;
           // The game goes back to its stored state, and its players are not told of an end that
           // was not kept.
           if (!ulozeno) return obnov(id);
           rozesli(*it->second, {{"t", "end"}, {"result", vysledek}, {"reason", duvod}});
         }});
}

void Server::zprava(Spojeni& sp, const Zprava& z, const std::string& typ) {
  // Hello and ping come first because neither needs the connection to belong to a game.
  if (z.typ == TypZpravy::HELLO) return pozdrav(sp, z);
  if (z.typ == TypZpravy::PING) return sp.posli(json{{"t", "pong"}});
  Stul* st = stul(sp);
  if (!st) return sp.chyba("no_game", "there is no such game", typ);
  Stul& s = *st;
  if (sp.strana == 0) return sp.chyba("watcher", "a watcher cannot play", typ);
  // The flag is checked before the message, so a move that comes after the time ran out loses on
  // time even if the timer's handler is still waiting its turn.
  zkontroluj_cas(s, Cas::now());
  if (!s.hraje_se()) return sp.chyba("game_over", "the game is over", typ);
  switch (z.typ) {
    case TypZpravy::MOVE: return tah(sp, z);
    case TypZpravy::OFFER: return nabidka(sp, z);
    case TypZpravy::ANSWER: return odpoved(sp, z);
    // The side that did not resign wins, whoever is to move.
    case TypZpravy::RESIGN: return skonci(s, vitez(3 - sp.strana), "resigned");
    default: return;
  }
}

// Null for a connection that belongs to no game. The reference behind it holds only until a
// callback may run obnov.
Stul* Server::stul(const Spojeni& sp) {
  const auto it = stoly_.find(sp.hra);
  return it == stoly_.end() ? nullptr : it->second.get();
}

void Server::pozdrav(Spojeni& sp, const Zprava& z) {
  const auto it = stoly_.find(z.hra);
  if (it == stoly_.end()) {
    sp.chyba("no_game", "there is no such game", "hello");
    return sp.zavri(ZAVRI_HRA);
  }
  Stul& s = *it->second;
  int strana = 0;
  // Without a token the connection watches; with a wrong one it is refused and not made a watcher.
  if (!z.token.empty()) {
    for (int k : {1, 2})
      if (stejne(z.token, s.z.tokeny[k - 1]) && !(s.z.volne && k != s.z.tvurce)) strana = k;
    if (strana == 0) {
      sp.chyba("bad_token", "the token holds no seat of this game", "hello");
      return sp.zavri(ZAVRI_TOKEN);
    }
  }
  // Connections that are gone must not use up the game's 32 places.
  s.spojeni.erase(
      std::remove_if(s.spojeni.begin(), s.spojeni.end(), [](auto& w) { return w.expired(); }),
      s.spojeni.end());
  if (s.spojeni.size() >= NEJVIC_SPOJENI_HRY) return sp.zavri(websocket::close_code::policy_error);
  // The state now, and the connection among the game's from the moment its state is sent:
  // what was changed before it is in the state, what after it comes as messages.
  json j = stav(s, strana, Cas::now());
  const std::string id = s.z.id;
  // Set before the state is sent, so that odchod can clear it if the connection ends meanwhile,
  // and the callback below sees that.
  sp.hra = id;
  sp.strana = strana;
  // Writes nothing, but goes through the queue so that the state leaves only after the changes it
  // shows are stored.
  zapis({{},
         [this, w = std::weak_ptr<Spojeni>(sp.shared_from_this()), j, id,
          strana](bool ulozeno) mutable {
           auto sp = w.lock();
           const auto it = stoly_.find(id);
           // A connection that went before its state was sent has left the game already.
           if (!sp || sp->hra != id || it == stoly_.end()) return;
           Stul& s = *it->second;
           // After a failed group the game may have been rebuilt from the store, so the state
           // taken at the hello could show moves that were undone.
           if (!ulozeno) j = stav(s, strana, Cas::now());
           // Time has passed since the state was taken, so the clock is read afresh.
           j["clock"] = hodiny(s, Cas::now());
           // Counted before the connection joins the list: only a seat's first connection is news
           // to the others.
           const bool novy = strana != 0 && pocet_mist(s, strana) == 0;
           s.spojeni.push_back(w);
           // The state was taken before this connection joined, so its own seat may still be
           // marked absent there.
           if (strana) j["present"][misto(strana)] = true;
           sp->posli(j);
           if (novy) rozesli(s, pritomnost(s));
         }});
}

void Server::odchod(Spojeni& sp) {
  Stul* st = stul(sp);
  // Cleared after the lookup, which needs it, and before anything is queued, so a hello still
  // waiting finds that the connection has left.
  sp.hra.clear();
  if (!st) return;
  Stul& s = *st;
  const int strana = sp.strana;
  s.spojeni.erase(std::remove_if(s.spojeni.begin(), s.spojeni.end(),
                                 [&sp](auto& w) { return w.expired() || w.lock().get() == &sp; }),
                  s.spojeni.end());
  // A watcher's leaving is not announced, nor is that of a player who still has another connection
  // open.
  if (strana == 0 || pocet_mist(s, strana) > 0) return;
  const std::string id = s.z.id;
  // Queued to stay in order with other news. The presence is read when it is sent, so a player who
  // came back in between shows as present.
  zapis({{}, [this, id](bool) {
           const auto it = stoly_.find(id);
           if (it != stoly_.end()) rozesli(*it->second, pritomnost(*it->second));
         }});
}

void Server::tah(Spojeni& sp, const Zprava& z) {
  // Not null: zprava has looked the game up already.
  Stul& s = *stul(sp);
  // After four moves only number 5 is taken, so a move sent twice, or sent before the player saw a
  // takeback, is refused and not played as another one.
  const size_t ocekavano = s.tahy.size() + 1;
  if (static_cast<size_t>(z.n) != ocekavano)
    return sp.chyba("out_of_order", "the next move is number " + std::to_string(ocekavano), "move");
  if (sp.strana != s.deska.hrac)
    return sp.chyba("not_your_turn", "the other side is to move", "move");
  const Cas::time_point ted = Cas::now();
  // Changes the board and passes the turn when the path is legal; from here on deska.hrac is the
  // opponent of the player who moved.
  if (!zahraj_cestu(s.deska, z.cesta))
    return sp.chyba("illegal", spoj_cestu(z.cesta) + " is no move of this position", "move");
  // The first move of a tournament game starts the clocks and costs nothing.
  if (s.turnaj() && !s.z.hodiny_bezi) {
    s.z.hodiny_bezi = true;
    s.od = ted;
  } else if (s.hodiny_bezi()) {
    // Charged by the mover's seat. odecti would not do here, since it goes by deska.hrac, which is
    // already the other side.
    s.z.zbyva[sp.strana - 1] -=
        std::chrono::duration_cast<std::chrono::milliseconds>(ted - s.od).count();
    s.od = ted;
  }
  s.tahy.push_back(z.cesta);
  // A move drops whatever offer is open, no matter who made it.
  s.nabidka.reset();
  std::optional<std::pair<std::string, std::string>> konec;
  switch (konec_pravidel(s.deska)) {
    case KonecPravidel::BEZ_TAHU:
      // deska.hrac is the side left without a move: it loses in the normal style and wins in the
      // other. If black is stuck, normal gives "1-0" and zrava "0-1".
      konec.emplace(vitez(s.z.styl == STYL_NORMAL ? 3 - s.deska.hrac : s.deska.hrac), "no_moves");
      break;
    case KonecPravidel::OPAKOVANI: konec.emplace("1/2-1/2", "repetition"); break;
    case KonecPravidel::ZADNY:
      // The limit is looked at only when the rules themselves have not ended the game.
      if (s.tahy.size() >= NEJVIC_TAHU) konec.emplace("1/2-1/2", "limit");
      break;
  }
  const int n = static_cast<int>(s.tahy.size());
  const std::string id = s.z.id, cesta = spoj_cestu(z.cesta);
  const int64_t zbyva[2] = {s.z.zbyva[0], s.z.zbyva[1]};
  json zprava = {{"t", "moved"},
                 {"n", n},
                 {"path", text_cesty(z.cesta)},
                 {"by", misto(sp.strana)},
                 {"turn", konec ? json(nullptr) : json(misto(s.deska.hrac))}};
  zapis(
      {[id, n, cesta, zbyva](Sklad& k) {
         // The move and the clocks go into one transaction, so a restart never finds one without
         // the other. The true is stored for games without clocks too, where turnaj keeps it from
         // mattering.
         k.pridej_tah(id, n, cesta);
         k.hodiny(id, zbyva, true);
       },
       [this, id, w = std::weak_ptr<Spojeni>(sp.shared_from_this()), zprava](bool ulozeno) mutable {
         const auto it = stoly_.find(id);
         if (it == stoly_.end()) return;
         if (!ulozeno) {
           // Only the mover had reason to expect the move, so only the mover is told; the others
           // never saw it.
           obnov(id);
           if (auto sp = w.lock()) sp->chyba("store", "the move could not be stored", "move");
           return;
         }
         // Read when it is sent, so the clients do not start from a time already past.
         zprava["clock"] = hodiny(*it->second, Cas::now());
         rozesli(*it->second, zprava);
       }});
  // Comes after the move has been queued, so the players get "moved" before "end". Otherwise the
  // timer is set for the side now to move.
  if (konec)
    skonci(s, konec->first, konec->second);
  else
    hlidej_cas(s);
}

void Server::nabidka(Spojeni& sp, const Zprava& z) {
  Stul& s = *stul(sp);
  // One offer at a time for the whole game, whichever side made it.
  if (s.nabidka) return sp.chyba("offer_pending", "an offer waits for its answer", "offer");
  if (z.druh == DruhNabidky::VRACENI && s.tahy.empty())
    return sp.chyba("nothing_to_take_back", "no move has been made", "offer");
  // Stands at once, so an offer by the other side handled next is refused although this one has
  // not been sent yet.
  s.nabidka = Nabidka{z.druh, sp.strana};
  const std::string id = s.z.id;
  const json j = {{"t", "offer"}, {"kind", jmeno_druhu(z.druh)}, {"by", misto(sp.strana)}};
  zapis({{}, [this, id, j](bool) {
           if (const auto it = stoly_.find(id); it != stoly_.end()) rozesli(*it->second, j);
         }});
}

void Server::odpoved(Spojeni& sp, const Zprava& z) {
  Stul& s = *stul(sp);
  // The answer has to name the kind of the open offer and come from the other side, so nobody can
  // accept their own offer, or one that a move has dropped.
  if (!s.nabidka || s.nabidka->druh != z.druh || s.nabidka->strana == sp.strana)
    return sp.chyba("no_offer",
                    std::string("no ") + jmeno_druhu(z.druh) + " offer of the other side waits",
                    "answer");
  s.nabidka.reset();
  const std::string id = s.z.id;
  const json j = {{"t", "answer"},
                  {"kind", jmeno_druhu(z.druh)},
                  {"accept", z.prijmout},
                  {"by", misto(sp.strana)}};
  // Queued before the game ends or goes back below, so "answer" arrives ahead of "end" or
  // "takeback".
  zapis({{}, [this, id, j](bool) {
           if (const auto it = stoly_.find(id); it != stoly_.end()) rozesli(*it->second, j);
         }});
  if (!z.prijmout) return;
  if (z.druh == DruhNabidky::REMIZA) return skonci(s, "1/2-1/2", "agreed");
  vezmi_zpet(s, Cas::now());
}

void Server::vezmi_zpet(Stul& s, Cas::time_point ted) {
  // Charged first, while deska.hrac is still the side whose clock ran. Time used is not given
  // back.
  s.odecti(ted);
  // The number of the move to be removed, so it is taken before the pop. There is one to remove:
  // nabidka refuses such an offer without moves, and any change of the moves drops the offer.
  const int n = static_cast<int>(s.tahy.size());
  s.tahy.pop_back();
  // The record the rules keep is the moves played again from the start.
  s.deska = nova_deska(s.deska.zacatek);
  // The results need no look, as the rules took these same moves in this order before.
  for (const auto& t : s.tahy) zahraj_cestu(s.deska, t);
  const std::string id = s.z.id;
  const int64_t zbyva[2] = {s.z.zbyva[0], s.z.zbyva[1]};
  const bool bezi = s.z.hodiny_bezi;
  zapis({[id, n, zbyva, bezi](Sklad& k) {
           k.uber_tah(id, n);
           k.hodiny(id, zbyva, bezi);
         },
         [this, id](bool ulozeno) {
           const auto it = stoly_.find(id);
           if (it == stoly_.end()) return;
           if (!ulozeno) return obnov(id);
           Stul& s = *it->second;
           rozesli(s, {{"t", "takeback"},
                       {"n", s.tahy.size()},
                       {"turn", s.hraje_se() ? json(misto(s.deska.hrac)) : json(nullptr)},
                       {"clock", hodiny(s, Cas::now())}});
         }});
  // The turn has changed sides, so the timer has to wait for the other clock.
  hlidej_cas(s);
}

// ---------------------------------------------------------------------------------------------
// The HTTP interface: making a game and taking its free seat.

void Server::odpovez_api(const http::request<http::string_body>& r, const net::ip::address& adresa,
                         std::function<void(http::message_generator)> odpoved) {
  // Each way out calls odpoved just once: at once for a refusal, after the store's write for a
  // success.
  const std::string_view cil = r.target();
  if (r.method() != http::verb::post)
    return odpoved(
        chyba_api(r, http::status::method_not_allowed, "bad_method", "the API takes POST"));
  if (!pusti_pozadavek(r))
    return odpoved(
        chyba_api(r, http::status::forbidden, "bad_origin", "this origin may not play here"));
  // A foreign web page cannot send this type without the browser asking first, and the prefix
  // still lets a charset follow.
  if (!r[http::field::content_type].starts_with("application/json"))
    return odpoved(
        chyba_api(r, http::status::unsupported_media_type, "bad_type", "send application/json"));
  // With false the parser does not throw but gives a value that is no object, so bad JSON is
  // refused below. An empty body counts as an object without fields.
  json telo = r.body().empty() ? json::object() : json::parse(r.body(), nullptr, false);
  if (!telo.is_object())
    return odpoved(
        chyba_api(r, http::status::bad_request, "bad_request", "the body is no JSON object"));
  if (cil == "/api/games") return nova_hra(r, telo, adresa, odpoved);

  constexpr std::string_view pred = "/api/games/", po = "/join";
  // 11 characters, the id's 32 and 5 more make exactly 48. What stands in the id's place is not
  // checked here; the lookup decides.
  if (!cil.starts_with(pred) || !cil.ends_with(po) || cil.size() != pred.size() + 32 + po.size())
    return odpoved(chyba_api(r, http::status::not_found, "no_route", "no such route"));
  const std::string id(cil.substr(pred.size(), 32));
  const auto it = stoly_.find(id);
  if (it == stoly_.end())
    return odpoved(chyba_api(r, http::status::not_found, "no_game", "there is no such game"));
  Stul& s = *it->second;
  std::string jmeno;
  if (const auto j = telo.find("name"); j != telo.end()) {
    if (!j->is_string() || !dobre_jmeno(j->get<std::string>()))
      return odpoved(chyba_api(r, http::status::bad_request, "bad_request",
                               "a name is at most 32 bytes of text"));
    jmeno = j->get<std::string>();
  }
  if (!s.z.volne)
    return odpoved(
        chyba_api(r, http::status::conflict, "seat_taken", "both seats are taken: watch"));
  // The free seat is the one the game's maker did not take.
  const int strana = 3 - s.z.tvurce;
  // Taken in memory before the write, so a second join in the same group already gets seat_taken.
  // If the write fails, obnov brings the free seat back.
  s.z.volne = false;
  s.z.jmena[strana - 1] = jmeno;
  const std::string token = s.z.tokeny[strana - 1];
  // The request is gone when the callback runs, so the two things its answer needs are copied.
  const unsigned verze = r.version();
  const bool dal = r.keep_alive();
  zapis({[id, strana, jmeno](Sklad& k) { k.obsad(id, strana, jmeno); },
         [this, id, strana, token, verze, dal, odpoved](bool ulozeno) {
           const auto it = stoly_.find(id);
           http::request<http::string_body> r{http::verb::post, "", verze};
           r.keep_alive(dal);
           if (!ulozeno || it == stoly_.end()) {
             obnov(id);
             return odpoved(chyba_api(r, http::status::service_unavailable, "store",
                                      "the store could not write"));
           }
           Stul& s = *it->second;
           // Those already connected learn the new name; the token goes only into the answer to
           // the one who joined.
           rozesli(s, {{"t", "names"}, {"white", s.z.jmena[0]}, {"black", s.z.jmena[1]}});
           odpoved(json_odpoved(r, http::status::ok,
                                {{"game", id}, {"token", token}, {"seat", misto(strana)}}));
         }});
}

void Server::nova_hra(const http::request<http::string_body>& r, const json& telo,
                      const net::ip::address& adresa,
                      const std::function<void(http::message_generator)>& odpoved) {
  auto spatne = [&](const std::string& text) {
    odpoved(chyba_api(r, http::status::bad_request, "bad_request", text));
  };
  // Reads an optional text field: the default when it is missing, nullopt when it is there but no
  // string. The callers can so tell a mistake from an omission.
  auto text = [&telo](const char* jmeno, std::string vychozi) -> std::optional<std::string> {
    const auto it = telo.find(jmeno);
    if (it == telo.end()) return vychozi;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  ZaznamHry z;
  const auto styl = text("style", "normal");
  if (!styl || (*styl != "normal" && *styl != "zrava")) return spatne("style is normal or zrava");
  z.styl = *styl == "normal" ? STYL_NORMAL : STYL_ZRAVA;
  if (const auto m = telo.find("minutes"); m != telo.end()) {
    // The type is tested first, as asking for a number of a text would throw.
    if (!m->is_number_integer() || m->get<long long>() < 0 || m->get<long long>() > 59)
      return spatne("minutes is 0 (no clocks) or 1 to 59");
    z.minuty = static_cast<int>(m->get<long long>());
  }
  const auto strana = text("side", "random");
  if (!strana || (*strana != "white" && *strana != "black" && *strana != "random"))
    return spatne("side is white, black or random");
  const auto jmeno = text("name", "");
  if (!jmeno || !dobre_jmeno(*jmeno)) return spatne("a name is at most 32 bytes of text");
  const auto pozice = text("position", "start");
  if (!pozice || pozice->size() > 200) return spatne("position is a text of at most 200 bytes");
  const CteniPozice p = precti_pozici(*pozice);
  if (!p.pozice) return spatne("position: " + p.chyba);
  // A trial board, used only to ask the rules. A position without a move would be over before it
  // began, so no game is made of it.
  Deska d = nova_deska(*p.pozice);
  if (konec_pravidel(d) != KonecPravidel::ZADNY)
    return spatne("position: the side to move has no move");

  // Stands after the checks of the body, so a malformed request costs no token. The tokens start
  // full and come back evenly: at 60 a minute, an emptied store has 30 again after half a minute.
  if (n_.her_za_minutu > 0) {
    const Cas::time_point ted = Cas::now();
    // try_emplace leaves an address it already knows as it was; only a new one starts full.
    auto [it, novy] = tvurci_.try_emplace(adresa, Vedro{double(n_.her_za_minutu), ted});
    Vedro& v = it->second;
    v.zetony = std::min<double>(
        n_.her_za_minutu,
        v.zetony + n_.her_za_minutu * std::chrono::duration<double>(ted - v.kdy).count() / 60);
    v.kdy = ted;
    if (v.zetony < 1)
      return odpoved(chyba_api(r, http::status::too_many_requests, "rate_limited",
                               "too many games made: wait a minute"));
    v.zetony -= 1;
    // Keeps the map from growing without end, at the price that every address starts full again. v
    // is dead after this.
    if (tvurci_.size() > 10000) tvurci_.clear();
  }
  // Finished games stay in stoly_, so those still being played are counted one by one.
  size_t hraje = 0;
  for (const auto& [id, s] : stoly_) hraje += s->hraje_se();
  if (hraje >= n_.max_her)
    return odpoved(
        chyba_api(r, http::status::service_unavailable, "full", "the server holds its most games"));

  z.id = nahodne_hex(16);
  // Both seats' tokens are made and stored now, though the second is handed out only at the join.
  z.tokeny[0] = nahodne_hex(32);
  z.tokeny[1] = nahodne_hex(32);
  // For a random side, the first hex digit is below 8 in 8 cases of 16, which gives black; the
  // other 8 give white.
  z.tvurce = *strana == "white" ? 1 : *strana == "black" ? 2 : 1 + (nahodne_hex(1)[0] < '8');
  z.jmena[z.tvurce - 1] = *jmeno;
  z.pozice = *pozice;
  // Five minutes at 60000 ms give each side 300000. With no minutes both are 0, which is harmless
  // as turnaj is then false.
  z.zbyva[0] = z.zbyva[1] = z.minuty * n_.minuta_ms;
  const unsigned verze = r.version();
  const bool dal = r.keep_alive();
  // Answered once stored.
  zapis({[z](Sklad& k) { k.nova_hra(z); },
         [this, z, verze, dal, odpoved](bool ulozeno) {
           http::request<http::string_body> r{http::verb::post, "", verze};
           r.keep_alive(dal);
           if (!ulozeno)
             return odpoved(chyba_api(r, http::status::service_unavailable, "store",
                                      "the store could not write"));
           // The game enters stoly_ only once it is stored, so nobody can join or greet one that a
           // failed write would take away.
           if (auto s = postav_stul(z)) stoly_.emplace(z.id, std::move(s));
           odpoved(json_odpoved(
               r, http::status::created,
               {{"game", z.id}, {"token", z.tokeny[z.tvurce - 1]}, {"seat", misto(z.tvurce)}}));
         }});
}

}  // namespace

// The constructor opens the store and replays its games; what it throws is reported and gives exit
// code 1. The optional lets the server be built inside the try and still live on after it.
int spust_server(const Nastaveni& nastaveni) {
  std::optional<Server> server;
  try {
    server.emplace(nastaveni);
  } catch (const std::exception& e) {
    std::cerr << "dama-server: " << e.what() << "\n";
    return 1;
  }
  return server->bez();
}
