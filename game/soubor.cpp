// The saved game "TARVIK.DAT": written at every normal end, read during the intro.
#include "game/soubor.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/backend.h"
#include "platform/os.h"
#include "platform/quote.h"

int c_s = 0;

namespace {

constexpr const char* SOUBOR = "TARVIK.DAT";
constexpr int PEVNA_DELKA = 115;  // every byte but the two numbers and the record

// The fields of the file in their order; the reader fills it first and checks it whole.
struct Ulozena {
  unsigned char hodiny[14];  // cas_tur_b, White's digits, cas_tur_c, Black's digits,
                             // cas_turnaj, cas_konec_b, cas_konec_c, muj_tah
  unsigned char hrac, remiza, brani_3, rotace, mod, styl, cas, t_turnaj, vvv;
  int u_vratit;
  unsigned char odkud, kam;
  unsigned char tah_a[6];
  unsigned char pole[83];
  std::vector<unsigned char> vratit;  // u_vratit + 1 bytes
};

// The check number: the fields written, less 1000; field 23 and every array byte count one.
int kontrola(int u) { return 23 + 1 + 2 + 6 + 83 + (u + 1) - 1000; }

std::vector<unsigned char> zakoduj() {
  std::vector<unsigned char> d;
  auto bajt = [&d](int v) { d.push_back(static_cast<unsigned char>(v)); };
  auto text = [&d](int v) {
    const std::string s = std::to_string(v);
    d.insert(d.end(), s.begin(), s.end());
  };
  for (int v : {int{cas_tur_b}, int{b_sec_1}, int{b_sec_2}, int{b_min_1}, int{b_min_2},
                int{cas_tur_c}, int{c_sec_1}, int{c_sec_2}, int{c_min_1}, int{c_min_2},
                int{cas_turnaj.load()}, int{cas_konec_b}, int{cas_konec_c}, int{muj_tah}, hrac,
                int{remiza}, brani_3, rotace + 10, mod, styl, cas_n[0], int{t_turnaj}, vvv})
    bajt(v);
  text(u_vratit);
  bajt(odkud);
  bajt(kam);
  d.insert(d.end(), tah_a, tah_a + 6);
  d.insert(d.end(), pole, pole + 83);
  d.insert(d.end(), vratit, vratit + u_vratit + 1);
  text(kontrola(u_vratit));
  return d;
}

bool je_cislice(unsigned char c) { return c >= '0' && c <= '9'; }


bool kamen(unsigned char kod) {
  return kod == PRAZDNE || kod == BILY_K || kod == BILA_D || kod == CERNY_K || kod == CERNA_D;
}

// 64 squares of elements 9..72: pieces on the dark squares, 15 on the light ones, at most
// twelve a side, and no man on the rank where it is crowned (HRAJ would crown it at any move
// of its side, and no take-back would undo that).
bool platna_pole(const unsigned char* ctverce) {
  int bile = 0, cerne = 0;
  for (int s = 9; s <= 72; ++s) {
    const unsigned char kod = ctverce[s - 9];
    if (!tmave(s)) {
      if (kod != MIMO) return false;
      continue;
    }
    if (!kamen(kod)) return false;
    if ((kod == BILY_K && s >= 65) || (kod == CERNY_K && s <= 16)) return false;
    bile += kod == BILY_K || kod == BILA_D;
    cerne += kod == CERNY_K || kod == CERNA_D;
  }
  return bile <= 12 && cerne <= 12;
}

bool platna_remiza(int r) { return r == 0 || r == 5 || r == 10 || r == 15 || r == 20; }

bool platny_ctverec_nebo_nic(int s) { return s == 99 || tmave(s); }

bool platny_text_ctverce(const unsigned char* t) {
  return t[0] >= 'A' && t[0] <= 'H' && t[1] >= '1' && t[1] <= '8';
}

// Empty, a from-square ("C3"), or a whole move ("C3-D4", "C3xE5"), then zeros.
bool platny_tah_a(const unsigned char* t) {
  int delka = 0;
  while (delka < 6 && t[delka] != 0) ++delka;
  for (int i = delka; i < 6; ++i)
    if (t[i] != 0) return false;
  if (delka == 0) return true;
  if (delka == 2) return platny_text_ctverce(t);
  return delka == 5 && platny_text_ctverce(t) && (t[2] == '-' || t[2] == 'x') &&
         platny_text_ctverce(t + 3);
}

// The move being entered as the game leaves it between two clicks, checked against the moves
// of the side to move: a capture under way goes on with the piece on vvv, a chosen piece is one
// that can move (the whole move, when the to-square is chosen too), and the move text shows
// the squares chosen or nothing. TAH looks at the file's board through its masks and leaves
// pole alone; what else it sets is put back.
bool platna_volba(const Ulozena& u) {
  const int moula_pred = moula, brani_pred = brani, smer_pred = stary_smer;
  stary_smer = 0;  // as after a restore
  plocha tahy;
  TAH(tahy, u.hrac, u.brani_3, u.vvv, Masky{u.pole});
  const bool zajeti = brani != 0;
  moula = moula_pred;
  brani = brani_pred;
  stary_smer = smer_pred;
  if (u.brani_3 == 1 && (!zajeti || tahy[0] == KONEC_SEZNAMU)) return false;
  if (u.odkud == 99) return u.kam == 99 && u.tah_a[0] == 0;
  bool tahne = false, cely = false;
  for (int k = 0; tahy[k] != KONEC_SEZNAMU; k += 2) {
    tahne = tahne || tahy[k] == u.odkud;
    cely = cely || (tahy[k] == u.odkud && tahy[k + 1] == u.kam);
  }
  if (!tahne || (u.kam != 99 && !cely)) return false;
  if (u.tah_a[0] == 0) return true;
  const bool text_odkud = u.tah_a[0] == sloupec_ctverce(u.odkud) && u.tah_a[1] == radek_ctverce(u.odkud);
  if (u.tah_a[2] == 0) return text_odkud;
  return text_odkud && u.kam != 99 && u.tah_a[2] == (zajeti ? 'x' : '-') &&
         u.tah_a[3] == sloupec_ctverce(u.kam) && u.tah_a[4] == radek_ctverce(u.kam);
}

// Both clocks as digits: tens of seconds up to 5.
bool platne_cislice(const unsigned char* h) {
  auto cislice = [](unsigned char c, char nejvic) { return c >= '0' && c <= nejvic; };
  for (int strana : {0, 5}) {
    const unsigned char* c = h + strana;  // [1] tens of seconds, [2] seconds, [3] [4] minutes
    if (!cislice(c[1], '5') || !cislice(c[2], '9') || !cislice(c[3], '9') || !cislice(c[4], '9'))
      return false;
  }
  return true;
}

// The clocks of a tournament game. The digits matter only while the clocks run: before the
// first move they still hold what the program started with.
bool platne_hodiny(const unsigned char* h, bool bezi) {
  if (bezi && !platne_cislice(h)) return false;
  return h[11] <= 1 && h[12] <= 1 && h[13] >= 12 && h[13] <= 36;
}

bool platna(const Ulozena& u) {
  if (u.hrac != 1 && u.hrac != 2) return false;
  if (!platna_remiza(u.remiza)) return false;
  if (u.brani_3 > 1 || u.t_turnaj > 1) return false;
  if (u.rotace != 11 && u.rotace != 9) return false;
  if (u.mod < MOD_HRAC_HRAC || u.mod > MOD_TURNAJ) return false;
  if (u.styl != STYL_NORMAL && u.styl != STYL_ZRAVA) return false;
  if (u.cas < 1 || u.cas > 59) return false;
  if (u.vvv != 0 && !tmave(u.vvv)) return false;
  if (!platny_ctverec_nebo_nic(u.odkud) || !platny_ctverec_nebo_nic(u.kam)) return false;
  if (!platny_tah_a(u.tah_a)) return false;
  if (u.u_vratit % SNIMEK != 0 || u.u_vratit > NEJVIC_ZAZNAMU) return false;
  for (int s = 0; s <= 81; ++s)
    if (!tmave(s) && u.pole[s] != MIMO) return false;
  if (u.pole[82] != 0 || !platna_pole(u.pole + 9)) return false;
  if (u.brani_3 == 1) {
    const unsigned char kus = u.pole[u.vvv];
    const bool jeho = u.hrac == 1 ? (kus == BILY_K || kus == BILA_D)
                                  : (kus == CERNY_K || kus == CERNA_D);
    if (!tmave(u.vvv) || !jeho) return false;
  }
  for (int k = 0; k < u.u_vratit; k += SNIMEK) {
    const unsigned char* snimek = u.vratit.data() + k;
    if ((snimek[0] != 1 && snimek[0] != 2) || !platna_remiza(snimek[1])) return false;
    if (!platna_pole(snimek + 2)) return false;
  }
  if (u.mod == MOD_TURNAJ && !platne_hodiny(u.hodiny, u.t_turnaj == 1)) return false;
  return platna_volba(u);
}

// Where the number of field 23 ends is found from the file's length, which it fixes:
// 115 + digits + u + the length of the check text. A from-square whose index is a digit's
// code then cannot pass for one more digit.
std::optional<Ulozena> precti(const std::vector<unsigned char>& d) {
  if (d.size() < PEVNA_DELKA + 2) return std::nullopt;
  for (int n = 1; n <= 5; ++n) {
    if (!je_cislice(d[22 + n])) break;
    if (n > 1 && d[23] == '0') break;
    int u = 0;
    for (int i = 0; i < n; ++i) u = 10 * u + (d[23 + i] - '0');
    if (u > NEJVIC_ZAZNAMU) break;
    const std::string zkouska = std::to_string(kontrola(u));
    const size_t delka = PEVNA_DELKA + n + u + zkouska.size();
    if (d.size() != delka) continue;
    if (!std::equal(zkouska.begin(), zkouska.end(), d.end() - zkouska.size())) continue;

    Ulozena h;
    const unsigned char* p = d.data();
    std::memcpy(h.hodiny, p, 14);
    h.hrac = p[14];
    h.remiza = p[15];
    h.brani_3 = p[16];
    h.rotace = p[17];
    h.mod = p[18];
    h.styl = p[19];
    h.cas = p[20];
    h.t_turnaj = p[21];
    h.vvv = p[22];
    h.u_vratit = u;
    p += 23 + n;
    h.odkud = p[0];
    h.kam = p[1];
    std::memcpy(h.tah_a, p + 2, 6);
    std::memcpy(h.pole, p + 8, 83);
    h.vratit.assign(p + 91, p + 91 + u + 1);
    return h;
  }
  return std::nullopt;
}

void prevezmi(const Ulozena& h) {
  brani_3 = h.brani_3;
  vvv = h.vvv;
  u_vratit = h.u_vratit;
  odkud = h.odkud;
  kam = h.kam;
  std::memcpy(tah_a, h.tah_a, 6);
  std::memcpy(pole, h.pole, 83);
  std::memcpy(vratit, h.vratit.data(), h.vratit.size());
  hrac = h.hrac;
  remiza = static_cast<signed char>(h.remiza);
  rotace = h.rotace - 10;
  mod = h.mod;
  styl = h.styl;
  cas_n[0] = h.cas;
  t_turnaj = static_cast<signed char>(h.t_turnaj);
  if (mod != MOD_TURNAJ) return;
  const unsigned char* c = h.hodiny;
  cas_tur_b = static_cast<signed char>(c[0]);
  b_sec_1 = static_cast<char>(c[1]);
  b_sec_2 = static_cast<char>(c[2]);
  b_min_1 = static_cast<char>(c[3]);
  b_min_2 = static_cast<char>(c[4]);
  cas_tur_c = static_cast<signed char>(c[5]);
  c_sec_1 = static_cast<char>(c[6]);
  c_sec_2 = static_cast<char>(c[7]);
  c_min_1 = static_cast<char>(c[8]);
  c_min_2 = static_cast<char>(c[9]);
  cas_turnaj = static_cast<int8_t>(c[10]);
  cas_konec_b = static_cast<signed char>(c[11]);
  cas_konec_c = static_cast<signed char>(c[12]);
  muj_tah = static_cast<signed char>(c[13]);
}

}  // namespace

std::filesystem::path cesta_ulozene_hry() {
  std::error_code chyba;
  if (std::filesystem::exists(std::filesystem::symlink_status(SOUBOR, chyba))) return SOUBOR;
  const std::filesystem::path slozka = user_data_folder();
  return slozka.empty() ? std::filesystem::path(SOUBOR) : slozka / SOUBOR;
}

namespace {

// Anything longer than the largest record is not a saved game; read no further than that.
constexpr size_t NEJDELSI = PEVNA_DELKA + 5 + NEJVIC_ZAZNAMU + 6;

// Where the program can end without a word (a browser tab closed in the middle of the
// computer's thought), TARVIK.PC beside the saved game says that the computer plays the next
// pass, which the saved game does not keep. It holds a digest of the saved game's bytes, so that
// it is believed only beside the save it was written with: a save that failed, or a game put in
// its place, leaves it saying nothing.
std::filesystem::path cesta_tahu_pocitace(std::filesystem::path hra) {
  return hra.replace_extension(".PC");
}

std::vector<unsigned char> otisk(std::span<const unsigned char> bajty) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char b : bajty) h = (h ^ b) * 1099511628211ull;
  char text[24];
  const int n = std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(h));
  return {text, text + n};
}

// Written before the game itself, so that either file written alone leaves the two unmatched.
void zapis_tah_pocitace(const std::filesystem::path& hra) {
  const std::filesystem::path cesta = cesta_tahu_pocitace(hra);
  std::error_code chyba;
  if (zmena == 1)
    replace_file(cesta, otisk(zakoduj()));
  else
    std::filesystem::remove(cesta, chyba);
}

bool pocitac_na_tahu(const std::filesystem::path& hra) {
  const FileBytes tah = read_regular_file(cesta_tahu_pocitace(hra), 64);
  if (!tah.error.empty()) return false;
  const FileBytes soubor = read_regular_file(hra, NEJDELSI);
  return soubor.error.empty() && tah.bytes == otisk(soubor.bytes);
}

// The file's bytes taken as a saved game: the game, or what is wrong with it.
std::optional<Ulozena> hra_souboru(const std::filesystem::path& cesta, std::string& vada) {
  const FileBytes soubor = read_regular_file(cesta, NEJDELSI);
  vada = soubor.error;
  if (!vada.empty()) return std::nullopt;
  if (soubor.bytes.size() > NEJDELSI) {
    vada = "is longer than any saved game";
    return std::nullopt;
  }
  std::optional<Ulozena> hra = precti(soubor.bytes);
  if (!hra) {
    vada = "is not a saved game: its length and its check number do not agree";
  } else if (!platna(*hra)) {
    vada = "holds values no game can have";
    hra.reset();
  }
  return hra;
}

// Where a save to the name lands and whether it may: nothing is replaced there but a saved
// game the reader takes, and only this user's to write; a file of another kind there is for
// the caller's rule (cizi) only when it is a regular file of the name itself, never one that a
// link leads to. vada says why not; odlozit that a file that is no game is to be moved aside.
struct Cil {
  std::filesystem::path soubor;  // the file to replace or make: the name, or its link's end
  std::string vada;
  bool odlozit = false;
  std::string proc;  // what is wrong with the file moved aside
};

Cil cil_zapisu(const std::filesystem::path& jmeno, Cizi cizi) {
  Cil c;
  if (jmeno.empty()) {
    c.vada = "no file is named";
    return c;
  }
  const LinkEnd konec = link_end(jmeno);
  if (!konec.error.empty()) {
    c.vada = "it " + konec.error;
    return c;
  }
  c.soubor = konec.file;
  const std::string odkaz =
      konec.through_link ? "it is a link to " + quoted_path(c.soubor) + ", which " : "it ";
  std::error_code chyba;
  const std::filesystem::file_status stav = std::filesystem::symlink_status(c.soubor, chyba);
  if (stav.type() == std::filesystem::file_type::not_found) {
    const std::filesystem::path slozka = c.soubor.has_parent_path() ? c.soubor.parent_path() : ".";
    if (!std::filesystem::is_directory(slozka, chyba))
      c.vada = "the folder " + quoted_path(slozka) + " does not exist";
    return c;
  }
  if (chyba) {
    c.vada = odkaz + "cannot be looked at: " + chyba.message();
    return c;
  }
  if (!std::filesystem::is_regular_file(stav)) {
    c.vada =
        odkaz + (std::filesystem::is_directory(stav) ? "is a folder" : "is not a regular file");
    return c;
  }
  std::string vada;
  const bool hra = hra_souboru(c.soubor, vada).has_value();
  if (vada.starts_with("cannot be read")) {
    c.vada = odkaz + vada + ", so it is not replaced";
    return c;
  }
  // A file without a single write bit is kept as its owner marked it, whoever saves.
  if ((stav.permissions() &
       (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
        std::filesystem::perms::others_write)) == std::filesystem::perms::none) {
    c.vada = konec.through_link ? odkaz + "is read-only" : "the file is read-only";
    return c;
  }
  if (const std::string zakaz = write_refusal(c.soubor); !zakaz.empty()) {
    c.vada = odkaz + "may not be written by this user (" + zakaz + ")";
    return c;
  }
  // An empty file holds nothing to lose: it only names where the game is kept.
  if (hra || cizi == Cizi::NAHRADIT || std::filesystem::file_size(c.soubor, chyba) == 0) return c;
  if (konec.through_link || cizi == Cizi::ODMITNOUT) {
    c.vada = odkaz + vada;
    return c;
  }
  c.odlozit = true;
  c.proc = vada;
  return c;
}

// A saved game the reader refused at start-up: the new game that then began is said when it
// is moved aside.
std::filesystem::path odmitnuta;
// The last failure said, so that a save failing the same way at every move says it once.
std::string receno;
bool jinde = false;  // soubor_jinde

}  // namespace

std::string vada_cile(const std::filesystem::path& soubor, Cizi cizi) {
  return cil_zapisu(soubor, cizi).vada;
}

// The new file replaces the old one only once it is whole on the disk, so a failed or
// interrupted save leaves the game saved before.
std::string zapis_do(const std::filesystem::path& soubor, Cizi cizi) {
  const Cil c = cil_zapisu(soubor, cizi);
  if (!c.vada.empty()) return c.vada;
  if (c.odlozit) {
    const std::filesystem::path kde = move_aside(c.soubor, ".broken");
    if (kde.empty()) return "it " + c.proc + " and cannot be moved aside, so it is not saved over";
    std::fprintf(stderr, "dama: the saved game %s %s; it is kept as %s%s\n",
                 quoted_path(soubor).c_str(), c.proc.c_str(), quoted_path(kde).c_str(),
                 soubor == odmitnuta ? " and a new game was begun" : "");
    odmitnuta.clear();
  }
  if (std::string vada = replace_file(c.soubor, zakoduj()); !vada.empty())
    return "the file could not be written: " + vada;
  return {};
}

std::filesystem::path pripravena_cesta_hry() {
  const std::filesystem::path cesta = cesta_ulozene_hry();
  std::error_code chyba;
  if (cesta.has_parent_path() && cesta.parent_path() == user_data_folder() &&
      std::filesystem::create_directories(cesta.parent_path(), chyba))
    std::filesystem::permissions(cesta.parent_path(), std::filesystem::perms::owner_all, chyba);
  return cesta;
}

bool zapis() {
  if (!vratit) return false;
  std::filesystem::path cesta = pripravena_cesta_hry();
  if (jinde) cesta.replace_filename("PRITEL.DAT");
  if (platform_ends_unannounced()) zapis_tah_pocitace(cesta);
  const std::string vada = zapis_do(cesta, Cizi::ODLOZIT);
  if (vada.empty()) {
    receno.clear();
    return true;
  }
  if (vada != receno)
    std::fprintf(stderr, "The game could not be saved to %s: %s\n", quoted_path(cesta).c_str(),
                 vada.c_str());
  receno = vada;
  return false;
}

void cteni() {
  c_s = 0;
  odmitnuta.clear();
  if (!vratit) return;
  const std::filesystem::path cesta = cesta_ulozene_hry();
  std::error_code chyba;
  if (!std::filesystem::exists(cesta, chyba)) return;
  c_s = cteni_z(cesta).empty() ? 1 : 0;
  if (c_s == 0) odmitnuta = cesta;
  if (c_s == 1 && platform_ends_unannounced() && pocitac_na_tahu(cesta)) zmena = 1;
}

void zapis_po_tahu() {
  if (platform_ends_unannounced()) zapis();
}

void soubor_jinde() { jinde = true; }

void soubor_reset() {
  jinde = false;
  c_s = 0;
  odmitnuta.clear();
  receno.clear();
}

std::string cteni_z(const std::filesystem::path& cesta) {
  std::string vada;
  const std::optional<Ulozena> hra = hra_souboru(cesta, vada);
  if (hra) prevezmi(*hra);
  return vada;
}
