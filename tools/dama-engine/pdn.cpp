// pdn [FILE]: the saved game as PDN, its moves rebuilt from the take-back record.
#include <filesystem>
#include <string>

#include "game/hra_v_pameti.h"
#include "game/partie_pdn.h"
#include "game/soubor.h"
#include "prikazy.h"
#include "vypis.h"

namespace {

int pdn(const Argumenty& args) {
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("--")))
    throw ChybaPouziti("at most one saved game is named");
  const std::filesystem::path soubor = args.empty() ? cesta_ulozene_hry() : std::filesystem::path(args[0]);
  std::error_code chyba;
  if (!std::filesystem::exists(soubor, chyba)) throw ChybaVstupu("no saved game at " + soubor.string());
  const HraVPameti hra;
  const std::string vada = cteni_z(soubor);
  if (!vada.empty()) throw ChybaVstupu(soubor.string() + " " + vada);
  na_vystup(pdn_partie(soubor));
  return 0;
}

const Registrace registrace({"pdn", "[FILE]",
                             "the saved game (by default the one the game would continue) as PDN", pdn});

}  // namespace
