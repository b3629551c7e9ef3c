// selfplay --games N [--time S] [--style normal|zrava] [--seed K]: whole games of the computer
// against itself through the game's own flow (the computer turn, playing a move, the
// repetition test, the draw offer answered by a click, take-backs by the panel's button), with
// the invariants checked after every move or jump. One line per game, the summary last.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/tabulky.h"
#include "engine/zasobarna.h"
#include "game/ddama.h"
#include "game/nahoda.h"
#include "game/pocitac.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/ovladani.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/os.h"
#include "platform/timer.h"
#include "invarianty.h"
#include "uloha.h"
#include "vypis.h"

namespace {

// The computer's time is the game's virtual clock, which moves at every reading by a fixed step
// and by the work done since the reading before, as on a machine that searches 2000 nodes a
// millisecond: the depth the search reaches then depends on the seed alone, not on the machine.
constexpr uint64_t KROK_HODIN_MS = 40;
constexpr unsigned long long UZLU_ZA_MS = 2000;
constexpr int NEJVIC_PRUCHODU = 1000;  // passes of the main loop before a game is unfinished
constexpr int SANCE_VRACENI = 25;      // one take-back in this many passes, on average
constexpr int SANCE_VRACENI_NA_KONCI = 6;  // the same for a finished game

// A click at the middle of a button.
void stiskni(const Tlacitko& t) { headless::click((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2); }

struct Vysledky {
  long long her = 0, tahu = 0, bile = 0, cerne = 0, opakovani = 0, dohoda = 0, nedohrano = 0,
            vraceni = 0, nabidek = 0, poruseni = 0;
};

// The draw offer waits for a click. It is answered from the tick routine, which runs while the
// offer's first pause passes, by a click queued on "ANO" or "NE".
struct Nabidka {
  std::mt19937* nahoda = nullptr;
  bool zodpovezena = false;
  bool prijata = false;
  long long pocet = 0;
};
Nabidka nabidka;

void hlidej_nabidku() {
  if (remiza != 10) {
    nabidka.zodpovezena = false;
    return;
  }
  if (nabidka.zodpovezena) return;
  nabidka.zodpovezena = true;
  ++nabidka.pocet;
  nabidka.prijata = (*nabidka.nahoda)() % 2 == 0;
  stiskni(nabidka.prijata ? ODPOVED_ANO : ODPOVED_NE);
}

// The nodes searched since the last tick are charged to the clock's next reading. A reading
// that passes several ticks charges them once: the later ticks find no new nodes.
unsigned long long uzly_pri_tiku = 0;

void cas_podle_prace() {
  if (uzly == uzly_pri_tiku) return;
  headless::set_clock_step(KROK_HODIN_MS + (uzly - uzly_pri_tiku) / UZLU_ZA_MS);
  uzly_pri_tiku = uzly;
}

void tik() {
  hlidej_nabidku();
  cas_podle_prace();
}

constexpr std::string_view PREDPONA = "dama-selfplay-";
// More than a saved game holds at its largest, with the whole take-back record.
constexpr size_t NEJDELSI_ULOZENA = VELIKOST_VRATIT + 256;
constexpr auto STARI_BEZ_PISARE = std::chrono::hours(24);

// Where the soak cannot save: a file system without room for a save at its largest, which
// needs two (the saved game and the new one beside it until it takes the name), or else the
// fault given.
std::string bez_mista_nebo(const std::filesystem::path& zaklad, const std::string& vada) {
  std::error_code chyba;
  const std::filesystem::space_info misto = std::filesystem::space(zaklad, chyba);
  if (!chyba && misto.available < 2 * NEJDELSI_ULOZENA)
    return "no space for the working folder in " + zaklad.string();
  return vada;
}

// A working folder's writer, killed, left it behind: the process of the id after the prefix
// runs no more (one of this process's id is another's, for this one has made none yet), or,
// in a name without an id, the folder has not changed for a day, where a live soak changes it
// at every move.
bool opustena(const std::filesystem::directory_entry& slozka) {
  const std::string jmeno = slozka.path().filename().string();
  const char* id = jmeno.data() + PREDPONA.size();
  const char* konec = jmeno.data() + jmeno.size();
  int pisar = 0;
  const auto [za_id, vada] = std::from_chars(id, konec, pisar);
  if (vada == std::errc() && pisar > 0 && za_id != konec && *za_id == '-')
    return pisar == process_id() || !process_runs(pisar);
  std::error_code chyba;
  const auto zmena = slozka.last_write_time(chyba);
  return !chyba && std::filesystem::file_time_type::clock::now() - zmena > STARI_BEZ_PISARE;
}

void odklid_opustene(const std::filesystem::path& zaklad) {
  std::error_code chyba;
  std::vector<std::filesystem::path> opustene;
  for (std::filesystem::directory_iterator i(zaklad, chyba), konec; !chyba && i != konec;
       i.increment(chyba)) {
    const bool nase = i->path().filename().string().starts_with(PREDPONA) && own_folder(i->path());
    if (nase && opustena(*i)) opustene.push_back(i->path());
  }
  for (const std::filesystem::path& slozka : opustene) std::filesystem::remove_all(slozka, chyba);
}

// The saved game goes to a folder of its own, so that the player's "TARVIK.DAT" is never
// touched: a file of that name there makes the game save into that folder. Without room there
// for the saves (a folder that cannot be made, or is full) there is no soak. The folder's name
// holds the soak's process id, so that the next run can tell the folder of a killed one and
// remove it.
class PracovniSlozka {
 public:
  PracovniSlozka() {
    const char* shm = "/dev/shm";
    std::error_code chyba;
    const std::filesystem::path zaklad =
        std::filesystem::is_directory(shm, chyba) ? shm : std::filesystem::temp_directory_path(chyba);
    odklid_opustene(zaklad);
    const std::string predpona = std::string(PREDPONA) + std::to_string(process_id()) + '-';
    slozka_ = make_private_folder(zaklad, predpona);
    if (slozka_.empty())
      throw ChybaVstupu(
          bez_mista_nebo(zaklad, "cannot make a working folder in " + zaklad.string()));
    // The largest save, made twice, tells that there is room for every later save.
    const std::vector<unsigned char> nejvetsi(NEJDELSI_ULOZENA);
    const std::filesystem::path soubor = slozka_ / "TARVIK.DAT";
    if (!replace_file(soubor, nejvetsi).empty() || !replace_file(soubor, nejvetsi).empty()) {
      const std::string vada = bez_mista_nebo(
          zaklad, "cannot write a saved game in the working folder " + slozka_.string());
      std::filesystem::remove_all(slozka_, chyba);
      throw ChybaVstupu(vada);
    }
    // Emptied, the trial file names where the game is kept, and the game's save replaces it.
    std::filesystem::resize_file(soubor, 0, chyba);
    puvodni_ = std::filesystem::current_path();
    std::filesystem::current_path(slozka_);
  }
  ~PracovniSlozka() {
    std::error_code chyba;
    std::filesystem::current_path(puvodni_, chyba);
    std::filesystem::remove_all(slozka_, chyba);
  }
  PracovniSlozka(const PracovniSlozka&) = delete;
  PracovniSlozka& operator=(const PracovniSlozka&) = delete;

 private:
  std::filesystem::path slozka_, puvodni_;
};

// A request to end (SIGINT, SIGTERM) stops the soak after the move under way, so that the
// working folder goes with it.
std::atomic<bool> zastavit{false};

void pozadano_o_konec() { zastavit = true; }

// Every field the file holds is spoilt before the reading, so that a field the reader failed to
// take shows as a difference.
void rozhazej_stav() {
  std::memset(pole, 3, 83);
  std::memset(vratit, 0xEE, static_cast<size_t>(u_vratit) + 1);
  std::memset(tah_a, '?', 6);
  hrac = rotace = brani_3 = vvv = odkud = kam = 3;
  mod = styl = 7;
  cas_n[0] = 77;
  remiza = t_turnaj = 3;
  u_vratit = 1;
}

class Hra {
 public:
  Hra(Vysledky& vysledky, std::mt19937& nahoda, long long cislo)
      : vysledky_(vysledky), nahoda_(nahoda), cislo_(cislo) {}

  void hraj(int styl_hry, int cas) {
    pevne_semeno(static_cast<unsigned>(nahoda_()));
    nova_hra();
    mod = MOD_HRAC_PC;
    styl = styl_hry;
    cas_n[0] = cas;
    muj_tah = 36;
    nabidka.prijata = false;
    kameny_ = spocitej(pole);
    const char* vysledek = "unfinished";
    for (pruchodu_ = 0; pruchodu_ < NEJVIC_PRUCHODU; ++pruchodu_) {
      if (zastavit) throw ChybaVstupu("stopped at game " + std::to_string(cislo_) + " by a request to end");
      lotus = TAH(navrat, hrac, brani_3, static_cast<unsigned char>(vvv));
      if (remiza == 20) navrat[0] = KONEC_SEZNAMU;
      const bool konec_hry = navrat[0] == KONEC_SEZNAMU;
      if (u_vratit > 0 && nahoda_() % (konec_hry ? SANCE_VRACENI_NA_KONCI : SANCE_VRACENI) == 0) {
        vrat_tahy();
        if (!kontrola("take-back")) {
          vysledek = "violation";
          break;
        }
        continue;
      }
      if (konec_hry) {
        vysledek = vysledek_hry();
        break;
      }
      zmena = 1;
      headless::set_clock_step(KROK_HODIN_MS);
      uzly_pri_tiku = uzly;
      pocitac(hrac);
      if (zmena == 0) ++tahu_;
      if (!kontrola("move")) {
        vysledek = "violation";
        break;
      }
    }
    zapis_hru(vysledek);
  }

 private:
  // False when an invariant failed; the game then ends there.
  bool kontrola(const char* po) {
    std::string chyba = chyba_desky(pole);
    if (chyba.empty()) chyba = chyba_korunovace(pole);
    if (chyba.empty()) chyba = chyba_seznamu();
    const Kameny ted = spocitej(pole);
    if (chyba.empty() && (ted.bile > kameny_.bile || ted.cerne > kameny_.cerne))
      chyba = "more pieces than before";
    kameny_ = ted;
    if (chyba.empty()) chyba = ulozena_hra();
    if (chyba.empty()) return true;
    ++vysledky_.poruseni;
    na_vystup("{\"game\":" + std::to_string(cislo_) + ",\"pass\":" + std::to_string(pruchodu_) +
              ",\"after\":\"" + po + "\",\"position\":\"" + text_pozice() + "\",\"violation\":\"" +
              chyba + "\"}\n");
    return false;
  }

  // The player presses "vrať tah" once or twice, each press through the control loop.
  void vrat_tahy() {
    const int stisku = 1 + static_cast<int>(nahoda_() % 2);
    for (int i = 0; i < stisku; ++i) {
      stiskni(tlacitka[VRAT_TAH]);
      ovladani();
    }
    nabidka.prijata = false;
    kameny_ = spocitej(pole);
    ++vraceni_;
  }

  const char* vysledek_hry() {
    if (remiza == 20) {
      if (nabidka.prijata) {
        ++vysledky_.dohoda;
        return "agreed";
      }
      ++vysledky_.opakovani;
      return "repetition";
    }
    // Without a move the side to move loses in the normal style and wins in the zrava one.
    const int vitez = styl == STYL_NORMAL ? 3 - hrac : hrac;
    ++(vitez == 1 ? vysledky_.bile : vysledky_.cerne);
    return vitez == 1 ? "white" : "black";
  }

  // Written and read back, the saved game gives every one of its fields as it was.
  std::string ulozena_hra() {
    // The saved game stays in the working folder whatever a failed save did there.
    if (cesta_ulozene_hry() != "TARVIK.DAT")
      throw ChybaVstupu("the working folder no longer holds the saved game; stopped at game " + std::to_string(cislo_));
    if (!zapis()) {
      const std::filesystem::path slozka = std::filesystem::current_path();
      const std::string vada = bez_mista_nebo(
          slozka.parent_path(), "cannot save the game in the working folder " + slozka.string());
      throw ChybaVstupu(vada + "; stopped at game " + std::to_string(cislo_));
    }
    const UlozenyStav pred = UlozenyStav::ted(false);
    rozhazej_stav();
    c_s = 0;
    cteni();
    if (c_s != 1) return "the saved game was refused";
    const std::string pole_rozdilu = rozdil(pred, UlozenyStav::ted(false));
    return pole_rozdilu.empty() ? std::string() : "the saved game read back differs in " + pole_rozdilu;
  }

  void zapis_hru(const char* vysledek) {
    if (std::strcmp(vysledek, "unfinished") == 0) ++vysledky_.nedohrano;
    ++vysledky_.her;
    vysledky_.tahu += tahu_;
    vysledky_.vraceni += vraceni_;
    na_vystup("{\"game\":" + std::to_string(cislo_) + ",\"result\":\"" + vysledek +
              "\",\"moves\":" + std::to_string(tahu_) +
              ",\"takebacks\":" + std::to_string(vraceni_) + "}\n");
  }

  Vysledky& vysledky_;
  std::mt19937& nahoda_;
  long long cislo_;
  int pruchodu_ = 0, tahu_ = 0, vraceni_ = 0;
  Kameny kameny_;
};

// The program's start-up without the intro and the saved game. The tick vector is the
// soak's own, so that the game's hook chains to it.
void spust_hru() {
  set_tick_vector(tik);
  spust_zarizeni();
  priprav_obrazovku();
  tabulka();
  ztabulka();
}

int selfplay(const Argumenty& args) {
  long long her = -1;
  int cas = 1, styl_hry = STYL_NORMAL;
  unsigned semeno = static_cast<unsigned>(
      std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1));
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (vezmi_vlakna(args, i)) continue;
    if (a != "--games" && a != "--time" && a != "--style" && a != "--seed")
      throw ChybaPouziti("unexpected " + citace(a));
    if (i + 1 >= args.size()) throw ChybaPouziti(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--games") her = cislo(v, 1, 1000000000, "--games");
    if (a == "--time") cas = cislo(v, 1, 59, "--time");
    if (a == "--seed") semeno = static_cast<unsigned>(cislo(v, 0, 2147483647, "--seed"));
    if (a == "--style") {
      if (v != "normal" && v != "zrava") throw ChybaPouziti("--style is normal or zrava, not " + citace(v));
      styl_hry = v == "normal" ? STYL_NORMAL : STYL_ZRAVA;
    }
  }
  if (her < 0) throw ChybaPouziti("--games is needed");

  PracovniSlozka slozka;
  on_stop_request(pozadano_o_konec);
  try {
    spust_hru();
  } catch (const headless::Exit& e) {
    return e.status;
  }

  std::mt19937 nahoda(semeno);
  nabidka.nahoda = &nahoda;
  Vysledky vysledky;
  for (long long k = 1; k <= her; ++k) Hra(vysledky, nahoda, k).hraj(styl_hry, cas);
  vysledky.nabidek = nabidka.pocet;
  uvolni_zarizeni();

  char souhrn[512];
  std::snprintf(
      souhrn, sizeof souhrn,
      "{\"games\":%lld,\"style\":\"%s\",\"time\":%d,\"seed\":%u,\"moves\":%lld,\"white\":%lld,"
      "\"black\":%lld,\"repetition\":%lld,\"agreed\":%lld,\"unfinished\":%lld,\"offers\":%lld,"
      "\"takebacks\":%lld,\"violations\":%lld}\n",
      vysledky.her, styl_hry == STYL_NORMAL ? "normal" : "zrava", cas, semeno, vysledky.tahu,
      vysledky.bile, vysledky.cerne, vysledky.opakovani, vysledky.dohoda, vysledky.nedohrano,
      vysledky.nabidek, vysledky.vraceni, vysledky.poruseni);
  na_vystup(souhrn);
  return vysledky.poruseni == 0 ? 0 : 1;
}

const Registrace registrace(
    {"selfplay", "--games N [--time S] [--style normal|zrava] [--seed K] [--threads N]",
     "whole games of the computer against itself through the game's own flow, with random "
     "take-backs and draw answers, the invariants checked after every move; S is the thinking "
     "time on a virtual clock that moves 40 ms at each reading and 1 ms for every 2000 nodes "
     "searched",
     selfplay});

}  // namespace
