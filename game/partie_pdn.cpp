#include "game/partie_pdn.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/stav.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "game/chyba_vstupu.h"
#include "game/partie.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/os.h"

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
  if (mod == MOD_TURNAJ && (cas_konec_b == 1 || cas_konec_c == 1))
    return cas_konec_b == 1 ? "0-1" : "1-0";
  if (remiza == 20) return "1/2-1/2";
  if (!cele_tahy(hrac).empty()) return "*";
  const int vitez = styl == STYL_NORMAL ? 3 - hrac : hrac;
  return vitez == 1 ? "1-0" : "0-1";
}

const char* jmeno_strany(int strana) { return strana == 1 ? "White" : "Black"; }

// The clocks as the game starts them at its first move: each side's minutes, nothing run.
void spust_hodiny() {
  t_turnaj = 1;
  cas_turnaj = 0;
  cas_tur_b = cas_tur_c = 0;
  b_min_1 = c_min_1 = static_cast<char>('0' + cas_n[0] / 10);
  b_min_2 = c_min_2 = static_cast<char>('0' + cas_n[0] % 10);
  b_sec_1 = b_sec_2 = c_sec_1 = c_sec_2 = '0';
}

// The result the position gives: none while the side to move has a move, else a loss for it
// in the normal style and a win in the zrava one; a repetition is a draw.
std::string vysledek_pozice() {
  if (remiza == 20) return "1/2-1/2";
  if (!cele_tahy(hrac).empty()) return {};
  const int vitez = styl == STYL_NORMAL ? 3 - hrac : hrac;
  return vitez == 1 ? "1-0" : "0-1";
}

// Of the game types, 29 and the older 32, alone or with the attributes of the board the moves
// are read on: White moves first, 8 by 8, algebraic squares, a1 at the bottom left.
void over_typ(const ZnackaPdn* typ, const std::string& jmeno) {
  if (!typ)
    throw ChybaVstupu(jmeno + ": no GameType tag, so the game is of type 20 (international "
                              "draughts), not 29");
  const std::string kde =
      jmeno + ": line " + std::to_string(typ->radek) + ": GameType " + citace(typ->hodnota);
  const size_t carka = typ->hodnota.find(',');
  const std::string cislo = typ->hodnota.substr(0, carka);
  if (cislo != "29" && cislo != "32") throw ChybaVstupu(kde + " is not Czech draughts (29)");
  const std::string deska = carka == std::string::npos ? "" : typ->hodnota.substr(carka);
  if (!deska.empty() && deska != ",W,8,8,A0" && deska != ",W,8,8,A0,0")
    throw ChybaVstupu(kde + " is not the board of Czech draughts, \"29,W,8,8,A0,0\"");
}

bool jen_cislice(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// PDN's time controls: "?" (not known), "-" (none), or periods joined by ':', each "seconds",
// "moves/seconds", "seconds+increment" or "*seconds" (a sandclock).
bool je_casova_kontrola(std::string_view t) {
  if (t == "?" || t == "-") return true;
  for (;;) {
    const size_t dvojtecka = t.find(':');
    std::string_view obdobi = t.substr(0, dvojtecka);
    if (obdobi.starts_with('*')) {
      obdobi.remove_prefix(1);
    } else if (const size_t z = obdobi.find_first_of("/+"); z != std::string_view::npos) {
      if (!jen_cislice(obdobi.substr(0, z))) return false;
      obdobi.remove_prefix(z + 1);
    }
    if (!jen_cislice(obdobi)) return false;
    if (dvojtecka == std::string_view::npos) return true;
    t.remove_prefix(dvojtecka + 1);
  }
}

// The minutes each clock starts with by the TimeControl tag, 0 for no clocks ("?" or "-"). The
// game's clocks run one period for the whole game and add nothing a move: of the other forms
// only whole minutes, 1 to 59, are taken.
int minuty_hodin(const ZnackaPdn& t, const std::string& kde) {
  if (t.hodnota == "?" || t.hodnota == "-") return 0;
  unsigned long sekund = 0;
  const char* konec = t.hodnota.data() + t.hodnota.size();
  const auto [kam, chyba] = std::from_chars(t.hodnota.data(), konec, sekund);
  if (chyba != std::errc() || kam != konec || sekund < 60 || sekund > 59 * 60 || sekund % 60 != 0)
    throw ChybaVstupu(kde + ": the game's clocks start with 1 to 59 whole minutes for the whole "
                            "game, with nothing added a move");
  return static_cast<int>(sekund / 60);
}

}  // namespace

std::string pdn_partie(const std::filesystem::path& soubor) {
  const Partie partie = partie_ze_zaznamu();

  // Who played: two people in the two-player mode; otherwise the side shown at the bottom is
  // taken for the person's.
  const char* dole = "Player";
  const char* nahore = mod == MOD_HRAC_HRAC ? "Player" : "Computer";
  HraPdn text;
  text.vysledek = vysledek();
  text.znacky = {{"Event", mod == MOD_TURNAJ ? "Tournament game" : "Casual game"},
                 {"Site", "?"},
                 {"Date", datum(soubor)},
                 {"Round", "-"},
                 {"White", rotace == 1 ? dole : nahore},
                 {"Black", rotace == 1 ? nahore : dole},
                 {"Result", text.vysledek},
                 {"GameType", "29,W,8,8,A0,0"},
                 {"Style", styl == STYL_ZRAVA ? "zrava" : "normal"}};
  if (mod == MOD_TURNAJ) text.znacky.push_back({"TimeControl", std::to_string(cas_n[0] * 60)});
  Pozice zaklad;
  std::memcpy(zaklad.deska, zakladni_postaveni, sizeof zaklad.deska);
  if (std::memcmp(partie.zacatek.deska + 9, zaklad.deska + 9, 64) != 0 || partie.zacatek.strana != 1) {
    text.znacky.push_back({"SetUp", "1"});
    text.znacky.push_back({"FEN", fen(partie.zacatek)});
  }
  for (const CelyTah& t : partie.tahy) text.tahy.push_back({text_tahu(t.ctverce, t.brani)});
  return zapis_pdn(text, partie.zacatek.strana == 2, partie.rozehrany);
}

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
  if (text == "normal") return STYL_NORMAL;
  if (text == "zrava" || text == "žravá") return STYL_ZRAVA;
  throw ChybaVstupu(odkud_je + ": the style is normal or zrava, not " + citace(text));
}

void over_kameny(const Pozice& p, const std::string& odkud_je) {
  const unsigned char muz = p.strana == 1 ? CERNY_K : BILY_K;
  for (int s = 9; s <= 72; ++s)
    if (p.deska[s] == muz || p.deska[s] == muz + 1) return;
  throw ChybaVstupu(odkud_je + ": " + jmeno_strany(3 - p.strana) + ", who moved last, has no piece");
}

void prehraj(const HraPdn& hra, const std::string& jmeno, std::optional<int> zvoleny_styl) {
  auto na_radku = [&jmeno](int radek) { return jmeno + ": line " + std::to_string(radek); };
  over_typ(hra.znacka("GameType"), jmeno);

  Pozice zacatek = *precti_pozici("start").pozice;
  if (const ZnackaPdn* f = hra.znacka("FEN")) {
    std::string text = f->hodnota;
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    const CteniPozice p = precti_pozici(text);
    if (!p.pozice) throw ChybaVstupu(na_radku(f->radek) + ": FEN " + citace(f->hodnota) + ": " + p.chyba);
    over_kameny(*p.pozice, na_radku(f->radek) + ": FEN " + citace(f->hodnota));
    zacatek = *p.pozice;
  }
  nova_partie(zacatek);

  // Who played gives the mode: a computer on one side, on clocks when there is a time control.
  auto je_pocitac = [&hra](const char* strana) {
    const ZnackaPdn* z = hra.znacka(strana);
    return z && (z->hodnota == "Computer" || z->hodnota == "PC");
  };
  const bool pocitac_bily = je_pocitac("White"), pocitac_cerny = je_pocitac("Black");
  mod = pocitac_bily || pocitac_cerny ? MOD_HRAC_PC : MOD_HRAC_HRAC;
  rotace = pocitac_bily && !pocitac_cerny ? -1 : 1;
  if (zvoleny_styl) styl = *zvoleny_styl;
  else if (const ZnackaPdn* s = hra.znacka("Style")) styl = styl_z(s->hodnota, na_radku(s->radek));
  // Any game's time control is checked; only one against the computer sets the clocks.
  if (const ZnackaPdn* t = hra.znacka("TimeControl")) {
    const std::string kde = na_radku(t->radek) + ": TimeControl " + citace(t->hodnota);
    if (!je_casova_kontrola(t->hodnota)) throw ChybaVstupu(kde + " is not a time control");
    if (mod == MOD_HRAC_PC) {
      if (const int minut = minuty_hodin(*t, kde); minut > 0) {
        mod = MOD_TURNAJ;
        cas_n[0] = minut;
      }
    }
  }

  const int pultahu_pred = zacatek.strana == 2 ? 1 : 0;
  for (size_t k = 0; k < hra.tahy.size(); ++k) {
    const TahPdn& tah = hra.tahy[k];
    const size_t pultah = k + pultahu_pred;
    const std::string kde = na_radku(tah.radek) + ", move " + std::to_string(pultah / 2 + 1) +
                            (pultah % 2 ? "..." : ".") + " " + citace(tah.text);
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
  // A tournament game with moves has its clocks running, as the game starts them at the first
  // move: the PDN does not keep what they showed.
  if (mod == MOD_TURNAJ && !hra.tahy.empty()) spust_hodiny();
  const std::string vysledek = jako_vysledek(hra.vysledek);
  const std::string dany = vysledek_pozice();
  const std::string na_konci = na_radku(hra.radek_vysledku) + ": the result " + citace(hra.vysledek);
  if (!dany.empty()) {
    if (vysledek != "*" && vysledek != dany) throw ChybaVstupu(na_konci + " is not the position's, " + dany);
    return;
  }
  // A result the position does not give ends the game the way the game itself can: a draw as
  // an accepted offer, and in a tournament game a win as the loser's fallen flag (the loser's
  // clock shows 00:00, the winner's its starting minutes).
  if (vysledek == "1/2-1/2") remiza = 20;
  const bool bily_prohral = vysledek == "0-1";
  if (mod == MOD_TURNAJ && (bily_prohral || vysledek == "1-0")) {
    spust_hodiny();
    (bily_prohral ? b_min_1 : c_min_1) = '0';
    (bily_prohral ? b_min_2 : c_min_2) = '0';
    (bily_prohral ? cas_konec_b : cas_konec_c) = 1;
  }
}

void prehraj_text(std::string_view text, const std::string& jmeno, size_t mez,
                  std::optional<int> zvoleny_styl) {
  HraPdn pdn;
  try {
    pdn = precti_pdn(text, mez);
  } catch (const ChybaVstupu& e) {
    throw ChybaVstupu(jmeno + ": " + e.what());
  }
  prehraj(pdn, jmeno, zvoleny_styl);
}
