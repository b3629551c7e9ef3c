// dat SOURCE [-o FILE] [--force] [--style normal|zrava]: a saved game in the game's own format
// from a position or from a PDN file, whose moves are played into the take-back record.
#include <filesystem>
#include <optional>
#include <string>

#include "core/notace.h"
#include "core/stav.h"
#include "game/hra_v_pameti.h"
#include "game/partie_pdn.h"
#include "game/soubor.h"
#include "platform/os.h"
#include "platform/quote.h"
#include "prikazy.h"

namespace {

// The most of a PDN file read, in which its first game must end: far more than the longest
// game the record keeps.
constexpr size_t NEJDELSI_PDN = 1 << 20;

// The first NEJDELSI_PDN bytes of the file and one more when it goes on past them.
std::string cti_soubor(const std::string& jmeno) {
  const FileBytes soubor = read_regular_file(jmeno, NEJDELSI_PDN);
  if (!soubor.error.empty()) throw ChybaVstupu(jmeno + " " + soubor.error);
  return {soubor.bytes.begin(), soubor.bytes.end()};
}

// Where the game may not be written (the rules of zapis_do), or the source itself.
void over_cil(const std::filesystem::path& cil, const std::string& zdroj, Cizi cizi) {
  if (cil.empty()) throw ChybaVstupu("-o names no file");
  std::error_code chyba;
  if (std::filesystem::equivalent(zdroj, link_end(cil).file, chyba))
    throw ChybaVstupu("will not write " + quoted_path(cil) + ": it is the source itself");
  if (std::string vada = vada_cile(cil, cizi); !vada.empty()) {
    // Only that it is no saved game stands in the way.
    if (cizi != Cizi::NAHRADIT && vada_cile(cil, Cizi::NAHRADIT).empty())
      vada += "; --force replaces it";
    throw ChybaVstupu("will not write " + quoted_path(cil) + ": " + vada);
  }
}

int dat(const Argumenty& args) {
  std::string zdroj, vystup, styl_text;
  bool je_vystup = false, nahradit = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--force") {
      nahradit = true;
      continue;
    }
    if (args[i] == "-o" || args[i] == "--style") {
      if (i + 1 >= args.size()) throw ChybaPouziti(args[i] + " needs a value");
      (args[i] == "-o" ? vystup : styl_text) = args[i + 1];
      je_vystup = je_vystup || args[i] == "-o";
      ++i;
      continue;
    }
    if (!zdroj.empty() || args[i].starts_with("--")) throw ChybaPouziti("unexpected " + citace(args[i]));
    zdroj = args[i];
  }
  if (zdroj.empty()) throw ChybaPouziti("a position or a PDN file is needed");
  const Cizi cizi = nahradit ? Cizi::NAHRADIT : Cizi::ODMITNOUT;
  const std::filesystem::path cil =
      je_vystup ? std::filesystem::path(vystup) : pripravena_cesta_hry();
  over_cil(cil, zdroj, cizi);
  std::optional<int> zvoleny_styl;
  if (!styl_text.empty()) zvoleny_styl = styl_z(styl_text, "--style");
  const HraVPameti hra;
  const CteniPozice pozice = precti_pozici(zdroj);
  std::error_code chyba;
  if (pozice.pozice) {
    over_kameny(*pozice.pozice, citace(zdroj));
    nova_partie(*pozice.pozice);
    if (zvoleny_styl) styl = *zvoleny_styl;
  } else if (std::filesystem::exists(zdroj, chyba)) {
    prehraj_text(cti_soubor(zdroj), zdroj, NEJDELSI_PDN, zvoleny_styl);
  } else {
    throw ChybaVstupu(citace(zdroj) + " is neither a position (" + pozice.chyba + ") nor a file");
  }
  if (const std::string vada = zapis_do(cil, cizi); !vada.empty())
    throw ChybaVstupu("cannot write " + quoted_path(cil) + ": " + vada);
  return 0;
}

const Registrace registrace(
    {"dat", "SOURCE [-o FILE] [--force] [--style normal|zrava]",
     "a saved game from a position or a PDN file, its moves played into the take-back record; "
     "by default the one the game continues at its next start. It replaces only a saved game "
     "(--force: any regular file of that name), and a link's file only when that is a saved game",
     dat});

}  // namespace
