// The server's store: one SQLite file that holds every game, its seats and its moves. Every
// statement is prepared once; a failure is thrown as std::runtime_error with SQLite's words.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ZaznamHry {
  std::string id;
  int styl = 0, minuty = 0;
  std::string pozice;
  std::string tokeny[2];  // white's, black's
  std::string jmena[2];
  int tvurce = 1;                 // the maker's side: 1 White, 2 Black
  bool volne = true;              // the other seat is not taken yet
  std::string vysledek, duvod;    // empty while the game goes on
  int64_t zbyva[2] = {0, 0};      // each clock's milliseconds after the last change
  bool hodiny_bezi = false;       // the clocks have started (after the first move)
  std::vector<std::string> tahy;  // each move's path, squares joined by '-'
};

class Sklad {
 public:
  // Opens the file, making it (its owner's only) and its tables when missing.
  explicit Sklad(const std::filesystem::path& soubor);
  ~Sklad();
  Sklad(const Sklad&) = delete;
  Sklad& operator=(const Sklad&) = delete;

  void zacni();   // BEGIN IMMEDIATE
  void potvrd();  // COMMIT: on the disk when it returns
  void zrus();    // ROLLBACK, never throws

  void nova_hra(const ZaznamHry& hra);
  void obsad(const std::string& id, int strana, const std::string& jmeno);
  void pridej_tah(const std::string& id, int n, const std::string& cesta);
  void uber_tah(const std::string& id, int n);
  void hodiny(const std::string& id, const int64_t zbyva[2], bool bezi);
  void konec(const std::string& id, const std::string& vysledek, const std::string& duvod);

  std::vector<ZaznamHry> vsechny_hry();  // with their moves, in order
  ZaznamHry hra(const std::string& id);  // one game; an empty id when there is none
  int64_t velikost();                    // the file's bytes

 private:
  struct Prikaz;
  sqlite3* db_ = nullptr;
  std::vector<std::unique_ptr<Prikaz>> prikazy_;
  Prikaz& prikaz(const char* sql);
  void proved(const char* sql);
};
