// Any text as a PDN file for dama-engine dat. It is refused with status 2 and nothing written,
// or it gives a saved game the game's own reader takes, which pdn prints, and whose PDN dat
// turns back into the same saved game.
#include <filesystem>
#include <string>
#include <vector>

#include "game/hra_v_pameti.h"
#include "game/soubor.h"
#include "tests/fuzz/targets.h"

namespace {

constexpr const char* kTarget = "pdn";

void check_status(int status, const char* what) {
  if (status != 0 && status != 2) fuzz::fault(kTarget, std::string(what) + ": exit status " + std::to_string(status));
}

}  // namespace

void fuzz::pdn(const uint8_t* data, size_t size) {
  work_in_scratch_folder();
  write_file("game.pdn", data, size);
  std::error_code error;
  for (const char* old : {"game.dat", "again.pdn", "again.dat"}) std::filesystem::remove(old, error);
  fresh_program();
  const int status = run_tool({"dat", "game.pdn", "-o", "game.dat"});
  check_status(status, "dat");
  if (status == 2) {
    if (std::filesystem::exists("game.dat", error)) fault(kTarget, "a refused PDN wrote a saved game");
    return;
  }
  {
    const HraVPameti game;
    const std::string refused = cteni_z("game.dat");
    if (!refused.empty()) fault(kTarget, "the game's reader refuses what dat wrote: it " + refused);
  }
  fresh_program();
  if (run_tool({"pdn", "game.dat"}, "again.pdn") != 0) fault(kTarget, "pdn refuses what dat wrote");
  fresh_program();
  if (run_tool({"dat", "again.pdn", "-o", "again.dat"}) != 0) fault(kTarget, "dat refuses what pdn printed");
  if (read_file("game.dat") != read_file("again.dat"))
    fault(kTarget, "the PDN pdn printed gives another saved game");
}
