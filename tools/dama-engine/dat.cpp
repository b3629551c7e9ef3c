// dat SOURCE [-o FILE] [--style normal|zrava]: a saved game in the game's own format from a
// position or from a PDN file, whose moves are played into the take-back record.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/notace.h"
#include "core/stav.h"
#include "game/hra_v_pameti.h"
#include "game/partie_pdn.h"
#include "game/soubor.h"
#include "prikazy.h"

namespace {

constexpr size_t NEJDELSI_PDN = 1 << 20;  // far more than the longest game the record keeps

std::string cti_soubor(const std::string& jmeno) {
  std::ifstream soubor(jmeno, std::ios::binary);
  std::string text(NEJDELSI_PDN + 1, '\0');
  soubor.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (soubor.bad()) throw ChybaVstupu(jmeno + " cannot be read");
  text.resize(static_cast<size_t>(soubor.gcount()));
  if (text.size() > NEJDELSI_PDN) throw ChybaVstupu(jmeno + " is too long for a game");
  return text;
}

int dat(const Argumenty& args) {
  std::string zdroj, vystup, styl_text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" || args[i] == "--style") {
      if (i + 1 >= args.size()) throw ChybaPouziti(args[i] + " needs a value");
      (args[i] == "-o" ? vystup : styl_text) = args[i + 1];
      ++i;
      continue;
    }
    if (!zdroj.empty() || args[i].starts_with("--")) throw ChybaPouziti("unexpected \"" + args[i] + "\"");
    zdroj = args[i];
  }
  if (zdroj.empty()) throw ChybaPouziti("a position or a PDN file is needed");
  const HraVPameti hra;
  const CteniPozice pozice = precti_pozici(zdroj);
  std::error_code chyba;
  if (pozice.pozice) {
    nova_partie(*pozice.pozice);
  } else if (std::filesystem::is_regular_file(zdroj, chyba)) {
    prehraj_text(cti_soubor(zdroj), zdroj);
  } else {
    throw ChybaVstupu("\"" + zdroj + "\" is neither a position (" + pozice.chyba + ") nor a file");
  }
  if (!styl_text.empty()) styl = styl_z(styl_text, "--style");
  const std::filesystem::path cil = vystup.empty() ? cesta_ulozene_hry() : std::filesystem::path(vystup);
  if (!zapis_do(cil)) throw ChybaVstupu("cannot write " + cil.string());
  return 0;
}

const Registrace registrace(
    {"dat", "SOURCE [-o FILE] [--style normal|zrava]",
     "a saved game from a position or a PDN file, its moves played into the take-back record; "
     "by default the one the game continues at its next start",
     dat});

}  // namespace
