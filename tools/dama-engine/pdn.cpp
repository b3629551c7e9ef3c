// pdn [FILE]: the saved game as PDN, its moves rebuilt from the take-back record.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/stav.h"
#include "game/soubor.h"
#include "platform/os.h"
#include "game/hra_v_pameti.h"
#include "game/partie.h"
#include "game/pdn_text.h"
#include "uloha.h"

namespace {

// Lower-case squares, kings marked K: the tool's own notation, which is PDN's FEN.
std::string fen(const Pozice& p) {
  std::string seznam[2];
  for (int s = 9; s <= 72; ++s) {
    const unsigned char c = p.deska[s];
    if (c != BILY_K && c != BILA_D && c != CERNY_K && c != CERNA_D) continue;
    std::string& kam = seznam[c == BILY_K || c == BILA_D ? 0 : 1];
    if (!kam.empty()) kam += ',';
    if (c == BILA_D || c == CERNA_D) kam += 'K';
    kam += text_ctverce(static_cast<unsigned char>(s));
  }
  return std::string(p.strana == 1 ? "W" : "B") + ":W" + seznam[0] + ":B" + seznam[1];
}

// The day the file was last written, as far as the saved game tells when it was played.
std::string datum(const std::filesystem::path& soubor) {
  std::error_code chyba;
  const auto kdy = std::filesystem::last_write_time(soubor, chyba);
  if (chyba) return "????.??.??";
  // Carried over by the two clocks' present moments: the browser build's C++ library has no
  // file_clock::to_sys, and a day needs no finer reckoning.
  const auto systemove = std::chrono::system_clock::now() +
      std::chrono::duration_cast<std::chrono::system_clock::duration>(kdy - std::filesystem::file_time_type::clock::now());
  const std::tm den = local_time(std::chrono::system_clock::to_time_t(systemove));
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &den);
  return text;
}

// The result as the game shows it at the end: a fallen flag, a draw, or no move for the side
// to move, which loses in the normal style and wins in the zrava one.
std::string vysledek() {
  if (brani_3 == 1) return "*";
  if (mod == 3 && (cas_konec_b == 1 || cas_konec_c == 1)) return cas_konec_b == 1 ? "0-1" : "1-0";
  if (remiza == 20) return "1/2-1/2";
  if (!cele_tahy(hrac).empty()) return "*";
  const int vitez = styl == 11 ? 3 - hrac : hrac;
  return vitez == 1 ? "1-0" : "0-1";
}

int pdn(const Argumenty& args) {
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("--")))
    throw ChybaPouziti("at most one saved game is named");
  const std::filesystem::path soubor = args.empty() ? cesta_ulozene_hry() : std::filesystem::path(args[0]);
  std::error_code chyba;
  if (!std::filesystem::exists(soubor, chyba)) throw ChybaVstupu("no saved game at " + soubor.string());
  const HraVPameti hra;
  const std::string vada = cteni_z(soubor);
  if (!vada.empty()) throw ChybaVstupu(soubor.string() + " " + vada);
  const Partie partie = partie_ze_zaznamu();

  // Who played: two people in the two-player mode; otherwise the side shown at the bottom is
  // taken for the person's.
  const char* dole = "Player";
  const char* nahore = mod == 1 ? "Player" : "Computer";
  HraPdn text;
  text.vysledek = vysledek();
  text.znacky = {{"Event", mod == 3 ? "Tournament game" : "Casual game"},
                 {"Site", "?"},
                 {"Date", datum(soubor)},
                 {"Round", "-"},
                 {"White", rotace == 1 ? dole : nahore},
                 {"Black", rotace == 1 ? nahore : dole},
                 {"Result", text.vysledek},
                 {"GameType", "29,W,8,8,A0,0"},
                 {"Style", styl == 36 ? "zrava" : "normal"}};
  if (mod == 3) text.znacky.push_back({"TimeControl", std::to_string(cas_n[0] * 60)});
  Pozice zaklad;
  std::memcpy(zaklad.deska, zakladni_postaveni, sizeof zaklad.deska);
  if (std::memcmp(partie.zacatek.deska + 9, zaklad.deska + 9, 64) != 0 || partie.zacatek.strana != 1) {
    text.znacky.push_back({"SetUp", "1"});
    text.znacky.push_back({"FEN", fen(partie.zacatek)});
  }
  for (const CelyTah& t : partie.tahy) text.tahy.push_back({text_tahu(t.ctverce, t.brani)});
  std::fputs(zapis_pdn(text, partie.zacatek.strana == 2, partie.rozehrany).c_str(), stdout);
  return 0;
}

const Registrace registrace({"pdn", "[FILE]",
                             "the saved game (by default the one the game would continue) as PDN", pdn});

}  // namespace
