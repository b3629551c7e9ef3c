// dat SOURCE [-o FILE] [--style normal|zrava]: a saved game in the game's own format from a
// position or from a PDN file, whose moves are played into the take-back record.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/stav.h"
#include "display/tahy.h"
#include "game/soubor.h"
#include "game/hra_v_pameti.h"
#include "game/partie.h"
#include "game/pdn_text.h"
#include "uloha.h"

namespace {

constexpr size_t NEJDELSI_PDN = 1 << 20;  // far more than the longest game the record keeps

// The globals of a new game as the game sets one up, in the mode and style asked for.
void nova_partie(const Pozice& pozice) {
  postav(pozice);
  hrac = pozice.strana;
  remiza = 0;
  brani_3 = 0;
  vvv = 0;
  u_vratit = 0;
  odkud = kam = 99;
  std::memset(tah_a, 0, 6);
  cas_n[0] = 10;
  muj_tah = 36;
}

int styl_z(const std::string& text, const std::string& odkud_je) {
  if (text == "normal") return 11;
  if (text == "zrava" || text == "žravá") return 36;
  throw ChybaVstupu(odkud_je + ": the style is normal or zrava, not \"" + text + "\"");
}

std::string cti_soubor(const std::string& jmeno) {
  std::ifstream soubor(jmeno, std::ios::binary);
  std::string text(NEJDELSI_PDN + 1, '\0');
  soubor.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (soubor.bad()) throw ChybaVstupu(jmeno + " cannot be read");
  text.resize(static_cast<size_t>(soubor.gcount()));
  if (text.size() > NEJDELSI_PDN) throw ChybaVstupu(jmeno + " is too long for a game");
  return text;
}

const char* jmeno_strany(int strana) { return strana == 1 ? "White" : "Black"; }

// The moves of the PDN game played from its start, with the rules, into the record.
void prehraj(const HraPdn& hra, const std::string& jmeno) {
  auto na_radku = [&jmeno](int radek) { return jmeno + ": line " + std::to_string(radek); };
  const ZnackaPdn* typ = hra.znacka("GameType");
  if (!typ) throw ChybaVstupu(jmeno + ": no GameType tag, so the game is of type 20 (international draughts), not 29");
  const std::string cislo = typ->hodnota.substr(0, typ->hodnota.find(','));
  if (cislo != "29" && cislo != "32")
    throw ChybaVstupu(na_radku(typ->radek) + ": GameType \"" + typ->hodnota + "\" is not Czech draughts (29)");

  Pozice zacatek = *precti_pozici("start").pozice;
  if (const ZnackaPdn* f = hra.znacka("FEN")) {
    std::string text = f->hodnota;
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    const CteniPozice p = precti_pozici(text);
    if (!p.pozice) throw ChybaVstupu(na_radku(f->radek) + ": FEN \"" + f->hodnota + "\": " + p.chyba);
    zacatek = *p.pozice;
  }
  nova_partie(zacatek);

  // Who played gives the mode: a computer on one side, on clocks when there is a time control.
  auto je_pocitac = [&hra](const char* strana) {
    const ZnackaPdn* z = hra.znacka(strana);
    return z && (z->hodnota == "Computer" || z->hodnota == "PC");
  };
  const bool pocitac_bily = je_pocitac("White"), pocitac_cerny = je_pocitac("Black");
  mod = pocitac_bily || pocitac_cerny ? 2 : 1;
  rotace = pocitac_bily && !pocitac_cerny ? -1 : 1;
  if (const ZnackaPdn* s = hra.znacka("Style")) styl = styl_z(s->hodnota, na_radku(s->radek));
  if (const ZnackaPdn* t = hra.znacka("TimeControl"); t && mod == 2) {
    int sekund = -1;
    std::istringstream(t->hodnota) >> sekund;
    if (sekund < 60 || sekund > 59 * 60 || sekund % 60 != 0)
      throw ChybaVstupu(na_radku(t->radek) + ": TimeControl \"" + t->hodnota +
                        "\": the game's clocks start with 1 to 59 whole minutes");
    mod = 3;
    cas_n[0] = sekund / 60;
  }

  const int pultahu_pred = zacatek.strana == 2 ? 1 : 0;
  for (size_t k = 0; k < hra.tahy.size(); ++k) {
    const TahPdn& tah = hra.tahy[k];
    const size_t pultah = k + pultahu_pred;
    const std::string kde = na_radku(tah.radek) + ", move " + std::to_string(pultah / 2 + 1) +
                            (pultah % 2 ? "..." : ".") + " " + tah.text;
    if (remiza == 20) throw ChybaVstupu(kde + ": the game is already drawn by repetition");
    const std::vector<unsigned char> ctverce = ctverce_tahu(tah.text);
    if (ctverce.empty()) throw ChybaVstupu(kde + ": neither a move nor a result");
    const std::vector<CelyTah> tahy = cele_tahy(hrac);
    if (tahy.empty()) throw ChybaVstupu(kde + ": the game is over, " + jmeno_strany(hrac) + " has no move");
    // A capture may name only its first and last squares when no other capture joins them.
    const CelyTah* nalezeny = nullptr;
    for (const CelyTah& t : tahy) {
      const bool shoda = ctverce.size() == 2 ? t.ctverce.front() == ctverce[0] && t.ctverce.back() == ctverce[1]
                                             : t.ctverce == ctverce;
      if (!shoda) continue;
      if (nalezeny && std::memcmp(nalezeny->deska, t.deska, 64) != 0)
        throw ChybaVstupu(kde + ": more than one capture fits; name every square it lands on");
      nalezeny = &t;
    }
    if (!nalezeny) throw ChybaVstupu(kde + ": not a legal move for " + jmeno_strany(hrac));
    zahraj(*nalezeny);
  }
  // A result the position does not give ends the game the way the game itself can: a draw as
  // an accepted offer, and in a tournament game a win as the loser's fallen flag (the PDN
  // does not keep the clocks: the loser's shows 00:00, the winner's its starting minutes).
  if (cele_tahy(hrac).empty() || remiza == 20) return;
  if (hra.vysledek == "1/2-1/2" || hra.vysledek == "1-1") remiza = 20;
  const bool bily_prohral = hra.vysledek == "0-1" || hra.vysledek == "0-2";
  if (mod == 3 && (bily_prohral || hra.vysledek == "1-0" || hra.vysledek == "2-0")) {
    t_turnaj = 1;
    const char desitky = static_cast<char>('0' + cas_n[0] / 10), jednotky = static_cast<char>('0' + cas_n[0] % 10);
    b_min_1 = c_min_1 = desitky;
    b_min_2 = c_min_2 = jednotky;
    b_sec_1 = b_sec_2 = c_sec_1 = c_sec_2 = '0';
    (bily_prohral ? b_min_1 : c_min_1) = '0';
    (bily_prohral ? b_min_2 : c_min_2) = '0';
    (bily_prohral ? cas_konec_b : cas_konec_c) = 1;
  }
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
    HraPdn pdn;
    try {
      pdn = precti_pdn(cti_soubor(zdroj));
    } catch (const ChybaVstupu& e) {
      throw ChybaVstupu(zdroj + ": " + e.what());
    }
    prehraj(pdn, zdroj);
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
