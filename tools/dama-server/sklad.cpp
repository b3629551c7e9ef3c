/*
 * Keeps games and their moves in an SQLite file, so that play can be read back after a restart.
 * Every operation takes its prepared statement from one shared cache, binds its values and steps
 * it: writes go through jednou, reads through kroky. Any failure surfaces as std::runtime_error,
 * except in zrus. Calls between zacni and potvrd or zrus form one transaction; outside one, each
 * write commits by itself. A game's moves are rows of their own, joined to the game only when it
 * is read.
 */
#include "tools/dama-server/sklad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

struct Sklad::Prikaz {
  // Borrowed, not copied: the pointer itself is the cache key, so the text must stay at one
  // address for as long as the store lives.
  const char* sql;
  sqlite3_stmt* st = nullptr;
  ~Prikaz() { sqlite3_finalize(st); }
};

namespace {

// Run at every opening; IF NOT EXISTS leaves present tables as they are, so a column added here
// does not reach a file made earlier. The key (game, n) allows one move per number and keeps the
// rows in the order the reads ask for.
const char* const TABULKY = R"(
CREATE TABLE IF NOT EXISTS games(
  id TEXT PRIMARY KEY, style INTEGER NOT NULL, minutes INTEGER NOT NULL, position TEXT NOT NULL,
  white_token TEXT NOT NULL, black_token TEXT NOT NULL, maker INTEGER NOT NULL,
  free INTEGER NOT NULL, white_name TEXT NOT NULL, black_name TEXT NOT NULL,
  result TEXT NOT NULL DEFAULT '', reason TEXT NOT NULL DEFAULT '',
  white_ms INTEGER NOT NULL, black_ms INTEGER NOT NULL, clocks_run INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS moves(
  game TEXT NOT NULL, n INTEGER NOT NULL, path TEXT NOT NULL, PRIMARY KEY(game, n)) WITHOUT ROWID;
)";

// Binds the values in order, from 1.
void navaz(sqlite3_stmt* st, int i) { (void)st, (void)i; }
// Declared ahead so that the integer overload below can pass on to it when a string follows a
// number.
template <typename... Dalsi>
void navaz(sqlite3_stmt* st, int i, const std::string& s, const Dalsi&... dalsi);
template <typename... Dalsi>
void navaz(sqlite3_stmt* st, int i, int64_t v, const Dalsi&... dalsi) {
  sqlite3_bind_int64(st, i, v);
  navaz(st, i + 1, dalsi...);
}
template <typename... Dalsi>
void navaz(sqlite3_stmt* st, int i, const std::string& s, const Dalsi&... dalsi) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before the statement is
  // stepped.
  sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  navaz(st, i + 1, dalsi...);
}

std::string text(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  // A NULL column reads as an empty string. The copy is needed because SQLite's buffer is lost at
  // the next step or reset.
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

Sklad::Sklad(const std::filesystem::path& soubor) {
  // Made here, so that it is its owner's only from its first byte; SQLite gives its journal
  // files the same permissions.
  const int fd = ::open(soubor.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw std::runtime_error(soubor.string() + ": " + std::strerror(errno));
  ::close(fd);
  // No SQLITE_OPEN_CREATE: the file must already be there from the open above.
  if (sqlite3_open_v2(soubor.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which carries the message and has to be closed;
    // it is null only when memory ran out.
    const std::string chyba = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error(soubor.string() + ": " + chyba);
  }
  try {
    // A commit is on the disk, the write-ahead log included, before it returns.
    proved("PRAGMA journal_mode=WAL");
    proved("PRAGMA synchronous=FULL");
    proved("PRAGMA foreign_keys=ON");
    // A statement that meets another connection's lock retries for up to 5 seconds before it
    // fails.
    sqlite3_busy_timeout(db_, 5000);
    proved(TABULKY);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    sqlite3_close(db_);
    throw;
  }
}

Sklad::~Sklad() {
  // The statements must be finalized first: sqlite3_close refuses a connection that still has
  // some.
  prikazy_.clear();
  sqlite3_close(db_);
}

void Sklad::proved(const char* sql) {
  char* chyba = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &chyba) != SQLITE_OK) {
    const std::string text = chyba ? chyba : sqlite3_errmsg(db_);
    sqlite3_free(chyba);
    throw std::runtime_error("the store: " + text);
  }
}

// Compares pointers, not text, so callers pass static strings; one built anew at each call would
// add an entry every time. A found statement comes back reset and with its bindings cleared. The
// reference outlasts later additions, since each entry is allocated separately.
Sklad::Prikaz& Sklad::prikaz(const char* sql) {
  for (auto& p : prikazy_)
    if (p->sql == sql) {
      sqlite3_reset(p->st);
      sqlite3_clear_bindings(p->st);
      return *p;
    }
  auto p = std::make_unique<Prikaz>();
  p->sql = sql;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &p->st, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("the store: ") + sqlite3_errmsg(db_));
  prikazy_.push_back(std::move(p));
  return *prikazy_.back();
}

namespace {

// For statements that return no rows: a row counts as a failure too. An UPDATE or DELETE that
// matches nothing still ends in SQLITE_DONE, so an unknown id passes silently.
template <typename... Hodnoty>
void jednou(sqlite3* db, sqlite3_stmt* st, const Hodnoty&... hodnoty) {
  navaz(st, 1, hodnoty...);
  const int r = sqlite3_step(st);
  sqlite3_reset(st);
  if (r != SQLITE_DONE) throw std::runtime_error(std::string("the store: ") + sqlite3_errmsg(db));
}

}  // namespace

// IMMEDIATE takes the write lock at the start, so a wait for another writer happens here and not
// halfway through the changes.
void Sklad::zacni() { proved("BEGIN IMMEDIATE"); }
void Sklad::potvrd() { proved("COMMIT"); }
// Ignores the result and does not throw, so it can be called while another error is being handled.
void Sklad::zrus() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

// The values follow the column list one for one. Result, reason and clocks_run take the table's
// defaults, and h.tahy is not stored. An id already present throws.
void Sklad::nova_hra(const ZaznamHry& h) {
  static const char* const sql =
      "INSERT INTO games(id, style, minutes, position, white_token, black_token, maker, free,"
      " white_name, black_name, white_ms, black_ms) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
  jednou(db_, prikaz(sql).st, h.id, int64_t{h.styl}, int64_t{h.minuty}, h.pozice, h.tokeny[0],
         h.tokeny[1], int64_t{h.tvurce}, int64_t{h.volne}, h.jmena[0], h.jmena[1], h.zbyva[0],
         h.zbyva[1]);
}

// Side 1 is white, any other value black. Taking the seat also clears free in the same statement.
void Sklad::obsad(const std::string& id, int strana, const std::string& jmeno) {
  static const char* const bily = "UPDATE games SET free = 0, white_name = ? WHERE id = ?";
  static const char* const cerny = "UPDATE games SET free = 0, black_name = ? WHERE id = ?";
  jednou(db_, prikaz(strana == 1 ? bily : cerny).st, jmeno, id);
}

// A number n the game already has breaks the primary key and throws; it does not overwrite the
// move.
void Sklad::pridej_tah(const std::string& id, int n, const std::string& cesta) {
  static const char* const sql = "INSERT INTO moves(game, n, path) VALUES(?,?,?)";
  jednou(db_, prikaz(sql).st, id, int64_t{n}, cesta);
}

void Sklad::uber_tah(const std::string& id, int n) {
  static const char* const sql = "DELETE FROM moves WHERE game = ? AND n = ?";
  jednou(db_, prikaz(sql).st, id, int64_t{n});
}

void Sklad::hodiny(const std::string& id, const int64_t zbyva[2], bool bezi) {
  static const char* const sql =
      "UPDATE games SET white_ms = ?, black_ms = ?, clocks_run = ? WHERE id = ?";
  jednou(db_, prikaz(sql).st, zbyva[0], zbyva[1], int64_t{bezi}, id);
}

// Leaves clocks_run as it was; hodiny is what changes it.
void Sklad::konec(const std::string& id, const std::string& vysledek, const std::string& duvod) {
  static const char* const sql = "UPDATE games SET result = ?, reason = ? WHERE id = ?";
  jednou(db_, prikaz(sql).st, vysledek, duvod, id);
}

namespace {

// radek_hry reads these columns by position, so the order here and the indexes there must change
// together.
const char* const SLOUPCE =
    "SELECT id, style, minutes, position, white_token, black_token, maker, free, white_name,"
    " black_name, result, reason, white_ms, black_ms, clocks_run FROM games";

ZaznamHry radek_hry(sqlite3_stmt* st) {
  ZaznamHry h;
  h.id = text(st, 0);
  h.styl = sqlite3_column_int(st, 1);
  h.minuty = sqlite3_column_int(st, 2);
  h.pozice = text(st, 3);
  h.tokeny[0] = text(st, 4);
  h.tokeny[1] = text(st, 5);
  h.tvurce = sqlite3_column_int(st, 6);
  h.volne = sqlite3_column_int(st, 7) != 0;
  h.jmena[0] = text(st, 8);
  h.jmena[1] = text(st, 9);
  h.vysledek = text(st, 10);
  h.duvod = text(st, 11);
  h.zbyva[0] = sqlite3_column_int64(st, 12);
  h.zbyva[1] = sqlite3_column_int64(st, 13);
  h.hodiny_bezi = sqlite3_column_int(st, 14) != 0;
  return h;
}

// Hands each row to radek and resets the statement at the end, which ends its read. Anything but
// SQLITE_DONE after the last row throws.
void kroky(sqlite3* db, sqlite3_stmt* st, const auto& radek) {
  int r;
  while ((r = sqlite3_step(st)) == SQLITE_ROW) radek(st);
  sqlite3_reset(st);
  if (r != SQLITE_DONE) throw std::runtime_error(std::string("the store: ") + sqlite3_errmsg(db));
}

}  // namespace

// Merges two sorted reads in one pass instead of querying the moves game by game. It relies on
// SQLite's default text order and std::string's < both comparing bytes. With games a, c and moves
// of a, b, c, the move of b advances i to c, matches nothing and is dropped; the move of c then
// finds i already in place.
std::vector<ZaznamHry> Sklad::vsechny_hry() {
  // Static so that c_str() gives the same pointer at every call, as prikaz needs.
  static const std::string hry = std::string(SLOUPCE) + " ORDER BY id";
  static const char* const tahy = "SELECT game, path FROM moves ORDER BY game, n";
  std::vector<ZaznamHry> vysledek;
  kroky(db_, prikaz(hry.c_str()).st, [&](sqlite3_stmt* st) { vysledek.push_back(radek_hry(st)); });
  size_t i = 0;
  kroky(db_, prikaz(tahy).st, [&](sqlite3_stmt* st) {
    const std::string id = text(st, 0);
    while (i < vysledek.size() && vysledek[i].id < id) ++i;
    if (i < vysledek.size() && vysledek[i].id == id) vysledek[i].tahy.push_back(text(st, 1));
  });
  return vysledek;
}

ZaznamHry Sklad::hra(const std::string& id) {
  static const std::string hra = std::string(SLOUPCE) + " WHERE id = ?";
  static const char* const tahy = "SELECT path FROM moves WHERE game = ? ORDER BY n";
  ZaznamHry h;
  Prikaz& p = prikaz(hra.c_str());
  navaz(p.st, 1, id);
  kroky(db_, p.st, [&](sqlite3_stmt* st) { h = radek_hry(st); });
  // No such game: the record goes back with an empty id, which is how the caller can tell.
  if (h.id.empty()) return h;
  Prikaz& t = prikaz(tahy);
  navaz(t.st, 1, id);
  kroky(db_, t.st, [&](sqlite3_stmt* st) { h.tahy.push_back(text(st, 0)); });
  return h;
}

// Whole pages, unused ones included: 10 pages of 4096 bytes give 40960. The write-ahead log's own
// file is not added.
int64_t Sklad::velikost() {
  static const char* const sql =
      "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()";
  int64_t v = 0;
  kroky(db_, prikaz(sql).st, [&](sqlite3_stmt* st) { v = sqlite3_column_int64(st, 0); });
  return v;
}
