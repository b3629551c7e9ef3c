// dama-server-load: a benchmark of dama-server, not a test. It starts the server on loopback
// with a scratch store, plays N games at once against it, each by two WebSocket connections
// that play random legal moves (the game's own rules) at a steady pace, and reports in one JSON
// line the time from a move sent to its arrival at the other player (median, p99, max), the
// server's CPU and memory and the store's size. With --kill-at it kills the server with
// SIGKILL in the middle and starts it again on the same store: the players come back by
// themselves, and every move one of them had seen must be in the game the server then holds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "core/notace.h"
#include "core/stav.h"
#include "game/partie.h"
#include "platform/os.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Cas = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const NAPOVEDA = R"(usage: dama-server-load --server PATH [options]

Starts dama-server on loopback with a scratch store, plays games against it and prints one JSON
line of figures.

  --server PATH     the dama-server program
  --games N         games at once (1000)
  --seconds S       how long the games are played, after they are all made (60)
  --pace S          seconds between two moves of one game (1)
  --kill-at S       kill the server with SIGKILL S seconds into the play, and start it again
  --threads N       the players' threads (4)
)";

struct Volby {
  std::string server;
  int hry = 1000;
  double sekundy = 60, tempo = 1, zabij = -1;
  int vlakna = 4;
};

// The server as a child process of ours.
struct Proces {
  pid_t pid = -1;
  unsigned short port = 0;
  double cpu = 0;  // seconds of processes killed before
};

double cpu_sekundy(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string radek;
  std::getline(f, radek);
  std::istringstream s(radek.substr(radek.rfind(')') + 2));
  std::string x;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && s >> x; ++i) {
    if (i == 14) utime = std::stod(x);
    if (i == 15) stime = std::stod(x);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long kib_pameti(pid_t pid, const std::string& pole) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string radek; std::getline(f, radek);)
    if (radek.starts_with(pole + ":")) return std::stol(radek.substr(pole.size() + 1));
  return 0;
}

void spust(Proces& p, const Volby& v, const std::filesystem::path& db) {
  int roura[2];
  if (pipe(roura) != 0) throw std::runtime_error("pipe");
  p.pid = fork();
  if (p.pid == 0) {
    dup2(roura[1], 1);
    close(roura[0]);
    const std::string port = std::to_string(p.port), spojeni = std::to_string(4 * v.hry + 100);
    execl(v.server.c_str(), v.server.c_str(), "--port", port.c_str(), "--db", db.c_str(),
          "--max-per-address", "0", "--games-per-minute", "0", "--max-connections", spojeni.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(roura[1]);
  std::string radek;
  char c;
  while (read(roura[0], &c, 1) == 1 && c != '\n') radek += c;
  close(roura[0]);
  const size_t a = radek.find("127.0.0.1:");
  if (a == std::string::npos) throw std::runtime_error("the server did not start: " + radek);
  p.port = static_cast<unsigned short>(std::stoi(radek.substr(a + 10)));
}

// What every player thread counts, gathered at the end.
struct Pocty {
  std::vector<double> zpozdeni;  // ms
  long tahu = 0, chyb = 0, ztraceno = 0, zdvojeno = 0, her = 0, konci = 0, opetovne = 0;
  std::map<std::string, long> kody;
};

class Hra;

// A blocking client for the HTTP part, on a thread of its own: making games is not measured.
class Tvurce {
 public:
  explicit Tvurce(unsigned short& port) : port_(port) {}
  ~Tvurce() {
    {
      std::lock_guard l(m_);
      konec_ = true;
    }
    cv_.notify_all();
    for (auto& t : vlakna_) t.join();
  }
  void spust(int n) {
    for (int i = 0; i < n; ++i) vlakna_.emplace_back([this] { bez(); });
  }
  void chci(std::shared_ptr<Hra> h) {
    {
      std::lock_guard l(m_);
      fronta_.push_back(std::move(h));
    }
    cv_.notify_one();
  }

 private:
  void bez();
  json post(const std::string& cil) {
    net::io_context ioc;
    beast::tcp_stream s(ioc);
    s.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_));
    http::request<http::string_body> r{http::verb::post, cil, 11};
    r.set(http::field::host, "127.0.0.1");
    r.set(http::field::content_type, "application/json");
    r.body() = R"({"side":"white"})";
    r.prepare_payload();
    http::write(s, r);
    beast::flat_buffer b;
    http::response<http::string_body> res;
    http::read(s, b, res);
    return json::parse(res.body());
  }
  unsigned short& port_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Hra>> fronta_;
  std::vector<std::thread> vlakna_;
  bool konec_ = false;
};

class Hrac;

// One game of the load and its two players, all on one thread's io_context.
class Hra : public std::enable_shared_from_this<Hra> {
 public:
  Hra(net::io_context& ioc, Pocty& pocty, const Volby& v, unsigned short& port, Tvurce& tvurce,
      std::atomic<bool>& meri, unsigned seed)
      : ioc_(ioc),
        pocty_(pocty),
        v_(v),
        port_(port),
        tvurce_(tvurce),
        meri_(meri),
        tik_(ioc),
        nahoda_(seed) {}
  void zalozena(const std::string& id, const std::string& bily, const std::string& cerny);
  void zprava(int strana, const json& j, std::vector<std::vector<unsigned char>>& videno);
  void pripojen() { ++pripojeno_; }
  bool hraje() const { return pripojeno_ >= 2 && !konec_; }
  unsigned short port() const { return port_; }
  Pocty& pocty() { return pocty_; }
  net::io_context& ioc() { return ioc_; }
  std::string id;
  std::string tokeny[2];

 private:
  void tahni();
  void pridej(const std::vector<unsigned char>& cesta);
  net::io_context& ioc_;
  Pocty& pocty_;
  const Volby& v_;
  unsigned short& port_;
  Tvurce& tvurce_;
  std::atomic<bool>& meri_;
  net::steady_timer tik_;
  std::mt19937 nahoda_;
  std::shared_ptr<Hrac> hraci_[2];
  std::vector<std::vector<unsigned char>> tahy_;
  Pozice deska_{};
  bool konec_ = false;
  int pripojeno_ = 0;
  size_t cekajici_ = 0;  // the number of the move sent and not yet arrived
  Cas::time_point odeslano_;
};

class Hrac : public std::enable_shared_from_this<Hrac> {
 public:
  Hrac(std::shared_ptr<Hra> hra, int strana)
      : hra_(std::move(hra)), strana_(strana), cekej_(hra_->ioc()) {}
  void pripoj() {
    auto l = std::make_shared<Linka>(hra_->ioc());
    linka_ = l;
    auto& vrstva = beast::get_lowest_layer(l->ws);
    vrstva.expires_after(10s);
    vrstva.async_connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), hra_->port()),
                         [self = shared_from_this(), l](beast::error_code ec) {
                           if (ec) return self->znovu(l);
                           beast::get_lowest_layer(l->ws).expires_never();
                           l->ws.async_handshake(
                               "127.0.0.1", "/ws", [self, l](beast::error_code ec) {
                                 if (ec) return self->znovu(l);
                                 self->pokus_ = 0;
                                 l->otevrena = true;
                                 self->posli(json{{"t", "hello"},
                                                  {"game", self->hra_->id},
                                                  {"token", self->hra_->tokeny[self->strana_ - 1]}}
                                                 .dump());
                                 self->cti(l);
                               });
                         });
  }
  // Dropped while the line is down: the state that comes with the next hello says what to
  // send again.
  void posli(std::string text) {
    if (!linka_ || !linka_->otevrena) return;
    linka_->fronta.push_back(std::move(text));
    if (linka_->fronta.size() == 1) pis(linka_);
  }
  void pust() {
    cekej_.cancel();
    if (linka_) beast::get_lowest_layer(linka_->ws).cancel();
    linka_.reset();
    hra_.reset();
  }
  bool spojen = false;

 private:
  // One connection's stream and what it has queued, kept by its handlers until they end.
  struct Linka {
    explicit Linka(net::io_context& ioc) : ws(ioc) {}
    websocket::stream<beast::tcp_stream> ws;
    std::deque<std::string> fronta;
    beast::flat_buffer buffer;
    bool otevrena = false;
  };
  void pis(std::shared_ptr<Linka> l) {
    l->ws.async_write(net::buffer(l->fronta.front()),
                      [self = shared_from_this(), l](beast::error_code ec, size_t) {
                        if (ec) return;
                        l->fronta.pop_front();
                        if (!l->fronta.empty()) self->pis(l);
                      });
  }
  void cti(std::shared_ptr<Linka> l) {
    l->ws.async_read(l->buffer, [self = shared_from_this(), l](beast::error_code ec, size_t) {
      if (ec) return self->znovu(l);
      if (!self->hra_) return;
      const json j = json::parse(beast::buffers_to_string(l->buffer.data()), nullptr, false);
      l->buffer.consume(l->buffer.size());
      if (j.is_object() && j.value("t", "") == "state" && !self->spojen) {
        self->spojen = true;
        self->hra_->pripojen();
      }
      self->hra_->zprava(self->strana_, j, self->videno_);
      self->cti(l);
    });
  }
  // The line dropped (a killed server): again after a wait that grows.
  void znovu(const std::shared_ptr<Linka>& l) {
    if (l != linka_ || !hra_) return;
    l->otevrena = false;
    cekej_.expires_after(std::chrono::milliseconds(std::min(5000, 250 << std::min(pokus_++, 5))));
    cekej_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && self->hra_) self->pripoj();
    });
  }
  std::shared_ptr<Hra> hra_;
  int strana_;
  std::shared_ptr<Linka> linka_;
  net::steady_timer cekej_;
  int pokus_ = 0;
  std::vector<std::vector<unsigned char>> videno_;  // every move this player has seen
};

void Tvurce::bez() {
  for (;;) {
    std::shared_ptr<Hra> h;
    {
      std::unique_lock l(m_);
      cv_.wait(l, [this] { return konec_ || !fronta_.empty(); });
      if (konec_) return;
      h = std::move(fronta_.front());
      fronta_.pop_front();
    }
    try {
      const json hra = post("/api/games");
      const json druhy = post("/api/games/" + hra["game"].get<std::string>() + "/join");
      net::post(h->ioc(),
                [h, hra, druhy] { h->zalozena(hra["game"], hra["token"], druhy["token"]); });
    } catch (const std::exception& e) {
      std::cerr << "dama-server-load: making a game: " << e.what() << "\n";
    }
  }
}

void Hra::zalozena(const std::string& hra, const std::string& bily, const std::string& cerny) {
  id = hra;
  tokeny[0] = bily;
  tokeny[1] = cerny;
  deska_ = *precti_pozici("start").pozice;
  for (int s : {1, 2}) {
    hraci_[s - 1] = std::make_shared<Hrac>(shared_from_this(), s);
    hraci_[s - 1]->pripoj();
  }
  const auto krok =
      std::chrono::duration_cast<Cas::duration>(std::chrono::duration<double>(v_.tempo));
  tik_.expires_after(std::chrono::duration_cast<Cas::duration>(
      krok * std::uniform_real_distribution<>(0, 1)(nahoda_)));
  tik_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->tahni();
  });
}

void Hra::pridej(const std::vector<unsigned char>& cesta) {
  postav(deska_);
  for (const CelyTah& t : cele_tahy(deska_.strana))
    if (t.ctverce == cesta) {
      std::memcpy(deska_.deska + 9, t.deska, 64);
      deska_.strana = 3 - deska_.strana;
      tahy_.push_back(cesta);
      return;
    }
  ++pocty_.chyb;
}

std::vector<unsigned char> cesta_z(const json& j) {
  std::vector<unsigned char> c;
  for (const json& s : j) c.push_back(precti_ctverec(s.get<std::string>()));
  return c;
}

void Hra::zprava(int strana, const json& j, std::vector<std::vector<unsigned char>>& videno) {
  if (!j.is_object()) return;
  const std::string t = j.value("t", "");
  if (t == "state") {
    std::vector<std::vector<unsigned char>> tahy;
    for (const json& m : j["moves"]) tahy.push_back(cesta_z(m));
    // What this player saw is all there, in its order, once each.
    if (tahy.size() < videno.size() || !std::equal(videno.begin(), videno.end(), tahy.begin())) {
      pocty_.ztraceno += static_cast<long>(videno.size());
    }
    if (j["n"].get<size_t>() != tahy.size()) ++pocty_.zdvojeno;
    if (!videno.empty()) ++pocty_.opetovne;
    videno = tahy;
    if (tahy.size() > tahy_.size() || !std::equal(tahy_.begin(), tahy_.end(), tahy.begin())) {
      deska_ = *precti_pozici("start").pozice;
      tahy_.clear();
      for (const auto& c : tahy) pridej(c);
    }
    if (cekajici_ && cekajici_ <= tahy_.size()) cekajici_ = 0;
    // A move sent to a server that was killed before it stored it is sent again.
    if (cekajici_ && strana != deska_.strana) cekajici_ = 0;
    if (!j["result"].is_null()) konec_ = true;
  } else if (t == "moved") {
    const size_t n = j["n"];
    std::vector<unsigned char> cesta = cesta_z(j["path"]);
    if (n != videno.size() + 1) ++pocty_.zdvojeno;
    videno.push_back(cesta);
    if (n == tahy_.size() + 1) pridej(cesta);
    if (n == cekajici_ && j["by"] != (strana == 1 ? "white" : "black")) {
      if (meri_) {
        pocty_.zpozdeni.push_back(
            std::chrono::duration<double, std::milli>(Cas::now() - odeslano_).count());
        ++pocty_.tahu;
      }
      cekajici_ = 0;
    }
  } else if (t == "end") {
    if (!konec_) {
      konec_ = true;
      ++pocty_.konci;
      tik_.cancel();
      // The next game in its place, on new connections.
      auto nova = std::make_shared<Hra>(ioc_, pocty_, v_, port_, tvurce_, meri_, nahoda_());
      ++pocty_.her;
      tvurce_.chci(nova);
      for (auto& h : hraci_) {
        h->pust();
        h.reset();
      }
    }
  } else if (t == "error") {
    ++pocty_.chyb;
    ++pocty_.kody[j.value("code", "")];
    cekajici_ = 0;
  }
}

void Hra::tahni() {
  if (konec_) return;
  tik_.expires_after(
      std::chrono::duration_cast<Cas::duration>(std::chrono::duration<double>(v_.tempo)));
  tik_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->tahni();
  });
  if (!hraje() || cekajici_) return;
  postav(deska_);
  std::vector<CelyTah> tahy = cele_tahy(deska_.strana);
  if (tahy.empty()) return;
  // A move that leaves the other side some move, where there is one, so that games go on.
  std::shuffle(tahy.begin(), tahy.end(), nahoda_);
  const CelyTah* tah = &tahy.front();
  for (const CelyTah& t : tahy) {
    std::memcpy(pole + 9, t.deska, 64);
    if (!cele_tahy(3 - deska_.strana).empty()) {
      tah = &t;
      break;
    }
  }
  json cesta = json::array();
  for (unsigned char s : tah->ctverce) cesta.push_back(text_ctverce(s));
  cekajici_ = tahy_.size() + 1;
  odeslano_ = Cas::now();
  hraci_[deska_.strana - 1]->posli(json{{"t", "move"}, {"n", cekajici_}, {"path", cesta}}.dump());
}

double kvantil(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

int hraj(const Volby& v) {
  const std::filesystem::path slozka =
      make_private_folder(std::filesystem::temp_directory_path(), "dama-server-load-");
  if (slozka.empty()) {
    std::cerr << "dama-server-load: no scratch folder\n";
    return 1;
  }
  const std::filesystem::path db = slozka / "server.sqlite";
  Proces server;
  spust(server, v, db);

  std::atomic<bool> meri{false};
  std::vector<std::unique_ptr<net::io_context>> ioc;
  std::vector<Pocty> pocty(static_cast<size_t>(v.vlakna));
  for (int i = 0; i < v.vlakna; ++i) ioc.push_back(std::make_unique<net::io_context>(1));
  std::vector<net::executor_work_guard<net::io_context::executor_type>> prace;
  for (auto& i : ioc) prace.push_back(net::make_work_guard(*i));
  std::vector<std::shared_ptr<Hra>> hry;
  {
    Tvurce tvurce(server.port);
    tvurce.spust(8);
    for (int i = 0; i < v.hry; ++i) {
      const size_t k = static_cast<size_t>(i % v.vlakna);
      hry.push_back(std::make_shared<Hra>(*ioc[k], pocty[k], v, server.port, tvurce, meri,
                                          static_cast<unsigned>(i)));
      tvurce.chci(hry.back());
    }
    std::vector<std::thread> vlakna;
    for (auto& i : ioc) vlakna.emplace_back([&i] { i->run(); });
    // Played once every game has both its players.
    const Cas::time_point mez = Cas::now() + 300s;
    while (Cas::now() < mez &&
           std::count_if(hry.begin(), hry.end(), [](auto& h) { return h->hraje(); }) < v.hry)
      std::this_thread::sleep_for(100ms);
    const double cpu0 = cpu_sekundy(server.pid);
    const Cas::time_point zacatek = Cas::now();
    meri = true;
    bool zabit = false;
    long pamet = 0;
    while (Cas::now() - zacatek < std::chrono::duration<double>(v.sekundy)) {
      std::this_thread::sleep_for(50ms);
      pamet = std::max(pamet, kib_pameti(server.pid, "VmRSS"));
      if (!zabit && v.zabij >= 0 &&
          Cas::now() - zacatek >= std::chrono::duration<double>(v.zabij)) {
        zabit = true;
        server.cpu += cpu_sekundy(server.pid);
        kill(server.pid, SIGKILL);
        waitpid(server.pid, nullptr, 0);
        spust(server, v, db);
      }
    }
    meri = false;
    const double sekund = std::chrono::duration<double>(Cas::now() - zacatek).count();
    const double cpu = server.cpu + cpu_sekundy(server.pid) - cpu0;
    for (auto& p : prace) p.reset();
    for (auto& i : ioc) i->stop();
    for (auto& t : vlakna) t.join();

    Pocty vse;
    for (Pocty& p : pocty) {
      vse.zpozdeni.insert(vse.zpozdeni.end(), p.zpozdeni.begin(), p.zpozdeni.end());
      vse.tahu += p.tahu, vse.chyb += p.chyb, vse.ztraceno += p.ztraceno,
          vse.zdvojeno += p.zdvojeno;
      vse.konci += p.konci, vse.opetovne += p.opetovne;
      for (auto& [k, n] : p.kody) vse.kody[k] += n;
    }
    std::error_code chyba;
    int64_t sklad = 0;
    for (const char* pripona : {"", "-wal"}) {
      const auto b = std::filesystem::file_size(db.string() + pripona, chyba);
      if (!chyba) sklad += static_cast<int64_t>(b);
    }
    json vysledek = {{"games", v.hry},
                     {"seconds", sekund},
                     {"moves_measured", vse.tahu},
                     {"latency_ms",
                      {{"median", kvantil(vse.zpozdeni, 0.5)},
                       {"p99", kvantil(vse.zpozdeni, 0.99)},
                       {"max", vse.zpozdeni.empty()
                                   ? 0
                                   : *std::max_element(vse.zpozdeni.begin(), vse.zpozdeni.end())}}},
                     {"server_cpu_percent", 100 * cpu / sekund},
                     {"server_rss_mib", static_cast<double>(pamet) / 1024},
                     {"store_mib", static_cast<double>(sklad) / (1 << 20)},
                     {"games_ended", vse.konci},
                     {"errors", vse.kody},
                     {"killed", zabit},
                     {"reconnected", vse.opetovne},
                     {"moves_lost", vse.ztraceno},
                     {"moves_doubled", vse.zdvojeno}};
    std::cout << vysledek.dump() << std::endl;
  }
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(slozka, ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  Volby v;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::cout << NAPOVEDA;
      return 0;
    }
    if (i + 1 >= argc) {
      std::cerr << "dama-server-load: " << a.substr(0, 40) << " needs a value (see --help)\n";
      return 2;
    }
    const std::string h = argv[++i];
    try {
      size_t konec = 0;
      if (a == "--server")
        v.server = h, konec = h.size();
      else if (a == "--games")
        v.hry = std::stoi(h, &konec);
      else if (a == "--seconds")
        v.sekundy = std::stod(h, &konec);
      else if (a == "--pace")
        v.tempo = std::stod(h, &konec);
      else if (a == "--kill-at")
        v.zabij = std::stod(h, &konec);
      else if (a == "--threads")
        v.vlakna = std::stoi(h, &konec);
      else
        throw std::invalid_argument("unknown option");
      if (konec != h.size() || v.hry < 1 || v.vlakna < 1 || v.tempo <= 0 || v.sekundy <= 0)
        throw std::invalid_argument("bad value");
    } catch (const std::exception&) {
      std::cerr << "dama-server-load: bad option " << a.substr(0, 40) << " " << h.substr(0, 40)
                << " (see --help)\n";
      return 2;
    }
  }
  if (v.server.empty()) {
    std::cerr << "dama-server-load: --server PATH is needed (see --help)\n";
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  try {
    return hraj(v);
  } catch (const std::exception& e) {
    std::cerr << "dama-server-load: " << e.what() << "\n";
    return 1;
  }
}
