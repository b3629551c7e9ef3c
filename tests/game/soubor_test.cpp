// The saved game: its layout, saving and continuing, and files that must not be trusted.
#include <sys/stat.h>

#include "display/sachovnice.h"
#include "display/zaznam.h"
#include "engine/hooky.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

// Byte 10 is the tick counter of the moment the file was written; it is not compared.
void bez_tiku(std::vector<unsigned char>& d) {
  // A file that can't be opened reads as an empty vector, so the size is checked first; the
  // comparison that follows then fails on length instead of this line writing out of bounds.
  if (d.size() > 10) d[10] = 0;
}

// The script holds nothing after the intro's space bar, so the game reaches its first wait, finds
// no more input and ends; the file it leaves is the untouched starting state.
TEST_F(Hra, ANewGameIsSavedAtOnce) {
  EXPECT_EQ(0, hraj());
  std::vector<unsigned char> d = soubor();
  // Fourteen clock bytes come first, ending in the move budget 36, then nine settings. Rotation is
  // stored with 10 added, so 1 becomes 11 and -1 would fit a byte as 9. The record's length is
  // text, here the single digit '0', and 99 twice means that no from-square or to-square is
  // chosen.
  std::vector<unsigned char> cekane = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36,
                                       1, 0, 0, 11, 2, 11, 10, 0, 0, '0', 99, 99, 0, 0, 0, 0, 0, 0};
  cekane.insert(cekane.end(), zakladni_postaveni, zakladni_postaveni + 83);
  cekane.push_back(0);
  // The file ends with the record's length minus 884 as text: 0 - 884 gives "-884". The total is
  // 14 + 9 + 1 + 2 + 6 + 83 + 0 + 1 + 4 = 120 bytes.
  for (char c : std::string("-884")) cekane.push_back(static_cast<unsigned char>(c));
  ASSERT_EQ(120u, d.size());
  bez_tiku(d);
  EXPECT_EQ(cekane, d);
  EXPECT_FALSE(docasny());
}

// Where the program can be ended without warning, every move is saved as it is made: at the
// wait after the player's move and the computer's answer, the file holds that position.
// Elsewhere the game is saved only at its end.
TEST_F(Hra, EveryMoveIsSavedOnlyWhereTheProgramEndsWithoutWarning) {
  for (const bool bez_varovani : {false, true}) {
    SCOPED_TRACE(bez_varovani);
    // SetUp prepared just one run, so each pass repeats its steps before adding its own script.
    ddama_na_zacatek();
    headless::reset();
    pevne_semeno(7);
    headless::key(' ');
    // The first pass leaves a file behind when it ends. Left in place, it would be continued by
    // the second pass and would make the existence check true without any save during play.
    std::filesystem::remove(cesta_ulozene_hry());
    headless::set_ends_unannounced(bez_varovani);
    tah("c3", "d4");
    // Static storage lets the lambda without captures fill these at the wait, while the checks
    // read them after the game has ended.
    static std::vector<unsigned char> cekane;
    static bool ulozeno;
    az_ceka([] {
      ulozeno = std::filesystem::exists(cesta_ulozene_hry());
      // This is the file from byte 23 on: the player's move and the answer make two snapshots of
      // 66 bytes, hence "132", followed by no chosen squares and an empty move text.
      cekane = {'1', '3', '2', 99, 99, 0, 0, 0, 0, 0, 0};
      cekane.insert(cekane.end(), pole, pole + 83);
      // The extra byte is the zero behind the record, which the file also holds between the
      // snapshots and the closing check number.
      cekane.insert(cekane.end(), vratit, vratit + u_vratit + 1);
    });
    ASSERT_EQ(0, hraj());
    EXPECT_EQ(bez_varovani, ulozeno);
    if (!bez_varovani) continue;
    // The board and record as they were at the wait; the end's own save wrote them again.
    const std::vector<unsigned char> d = soubor();
    ASSERT_GE(d.size(), 23 + cekane.size());
    // Comparison starts after the 14 clock bytes and 9 settings, and stops before the check
    // number's digits.
    EXPECT_TRUE(std::equal(cekane.begin(), cekane.end(), d.begin() + 23));
  }
}

TEST_F(Hra, SavedAndContinuedAgainstTheComputer) {
  tah("c3", "d4");
  // Each button moves one setting off its starting value: rotation 1 to -1, thinking time 10 to 9,
  // style 11 to 36. A continued game can thus be told from a new one.
  stiskni(ROTACE);
  stiskni(MENE);
  stiskni(ZRAVA);
  static plocha deska;
  static std::vector<unsigned char> zaznam;
  az_ceka([] {
    std::memcpy(deska, pole, sizeof deska);
    zaznam.assign(vratit, vratit + u_vratit);
  });
  ASSERT_EQ(0, hraj());
  EXPECT_EQ(132u, zaznam.size());

  EXPECT_EQ(0, hraj_znovu([] {
    az_ceka([] {
      // c_s is 1 when a saved game was taken up and 0 when a new one was started, as the damaged
      // files below show.
      EXPECT_EQ(1, c_s);
      EXPECT_EQ(0, std::memcmp(deska, pole, 83));
      EXPECT_EQ(1, hrac);
      EXPECT_EQ(132, u_vratit);
      EXPECT_EQ(0, std::memcmp(zaznam.data(), vratit, 132));
      EXPECT_EQ(-1, rotace);
      EXPECT_EQ(9, cas_n[0]);
      EXPECT_EQ(36, styl);
      EXPECT_EQ(2, mod);
      EXPECT_EQ(0, b_min_1) << "the clocks are not restored outside a tournament";
    });
    // The restored record must be usable as well as equal: two take-backs have to lead from the
    // loaded board to the opening position.
    stiskni(VRAT_TAH);
    stiskni(VRAT_TAH);
    az_ceka([] { EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83)); });
  }));
}

// The saved game and TARVIK.PC as the computer's thought finds them, once it is asked for.
std::vector<unsigned char> hra_pri_mysleni, pc_pri_mysleni;
bool (*zastavit_hry)();
void sejmi_pri_mysleni() {
  hra_pri_mysleni.clear();
  pc_pri_mysleni.clear();
  az_ceka([] {
    zastavit_hry = hooky.zastavit;
    hooky.zastavit = [] {
      if (hra_pri_mysleni.empty()) {
        hra_pri_mysleni = Hra::soubor();
        pc_pri_mysleni = Hra::soubor("TARVIK.PC");
      }
      return zastavit_hry();
    };
  });
}

// A browser tab may be closed while the computer thinks, after the player's move or after
// "hraj PC". Where the program can end so, the saved game comes back at the computer's turn and
// the computer moves; a word of the computer's turn beside another save is not believed, and
// the player is to move. The desktop writes no such word.
TEST_F(Hra, AGameEndedInTheComputersThoughtComesBackAtTheComputersTurn) {
  struct Pripad {
    const char* co;
    int mod;
    void (*skript)();
    int hrac_pri_mysleni;
    const char* zaznam_po_tahu;  // u_vratit once the computer has moved
  };
  const Pripad pripady[] = {
      {"the player's move against the computer", MOD_HRAC_PC,
       [] {
         klik("c3");
         sejmi_pri_mysleni();
         klik("d4");
       },
       2, "264"},
      {"hraj PC between two players", MOD_HRAC_HRAC,
       [] {
         sejmi_pri_mysleni();
         stiskni(HRAJ_PC);
       },
       1, "198"},
  };
  for (const Pripad& p : pripady) {
    Zaznam z = se_zaznamem(Zaznam());  // White to move, u_vratit 132
    z.mod = p.mod;
    const std::vector<unsigned char> pred = z.bajty();
    for (const bool bez_varovani : {false, true}) {
      SCOPED_TRACE(std::string(p.co) + (bez_varovani ? ", in a browser" : ", on the desktop"));
      hraj_znovu([&] {
        uloz(pred);
        headless::set_ends_unannounced(bez_varovani);
        headless::set_clock_step(300);
        p.skript();
      });
      ASSERT_GT(hra_pri_mysleni.size(), 30u) << "the computer thought";
      if (!bez_varovani) {
        EXPECT_TRUE(pc_pri_mysleni.empty());
        continue;
      }
      EXPECT_EQ(p.hrac_pri_mysleni, hra_pri_mysleni[14]);
      EXPECT_FALSE(pc_pri_mysleni.empty());
      // The game's own end saves it again: the computer has moved, or nobody has.
      const std::vector<unsigned char> hra = hra_pri_mysleni, pc = pc_pri_mysleni;
      for (const bool stejna_hra : {true, false}) {
        SCOPED_TRACE(stejna_hra ? "beside its save" : "beside another save");
        EXPECT_EQ(0, hraj_znovu([&] {
          uloz(stejna_hra ? hra : pred);
          uloz(pc, "TARVIK.PC");
          headless::set_ends_unannounced(true);
          headless::set_clock_step(300);
        }));
        const std::vector<unsigned char> d = soubor();
        ASSERT_GT(d.size(), 30u);
        EXPECT_EQ(stejna_hra ? 3 - p.hrac_pri_mysleni : 1, d[14]);
        EXPECT_EQ(stejna_hra ? p.zaznam_po_tahu : "132", std::string(d.begin() + 23, d.begin() + 26));
      }
    }
  }
}

TEST_F(Hra, SavedAndContinuedInATournament) {
  stiskni(TURNAJ);
  tah("c3", "d4");
  // The time passes while White is to move; the empty click then takes the game round its loop
  // once more, so that the clock is brought up to date before the end saves it.
  headless::advance(3000);
  nic();
  ASSERT_EQ(0, hraj());
  // These are copied before the second run, because hraj_znovu starts by resetting the game's
  // globals and the loaded values will occupy the same variables.
  const char bile[4] = {b_min_1, b_min_2, b_sec_1, b_sec_2}, cerne[4] = {c_min_1, c_min_2, c_sec_1, c_sec_2};
  const signed char tiky_b = cas_tur_b, tiky_c = cas_tur_c;
  const signed char tah_pc = muj_tah;
  EXPECT_NE(0, std::memcmp(bile, "1000", 4)) << "White's clock has run";

  // Capturing by reference works here because hraj_znovu returns only after the whole script has
  // been played, while these locals still exist.
  EXPECT_EQ(0, hraj_znovu([&] {
    az_ceka([&] {
      EXPECT_EQ(3, mod);
      EXPECT_EQ(1, t_turnaj);
      const char b[4] = {b_min_1, b_min_2, b_sec_1, b_sec_2}, c[4] = {c_min_1, c_min_2, c_sec_1, c_sec_2};
      EXPECT_EQ(0, std::memcmp(bile, b, 4));
      EXPECT_EQ(0, std::memcmp(cerne, c, 4));
      EXPECT_EQ(tiky_b, cas_tur_b);
      EXPECT_EQ(tiky_c, cas_tur_c);
      EXPECT_EQ(tah_pc, muj_tah);
      EXPECT_EQ(0, cas_konec_b);
      EXPECT_TRUE(je_text(517, 255, std::string{b[0], b[1], ':', b[2], b[3]}.c_str(), 7, gfx::kFontBitmap, 1));
    });
  }));
}

// Choosing the tournament and starting its clocks are separate states: mode 3 is saved with
// t_turnaj at 0, and the flag turns to 1 with the first move after loading.
TEST_F(Hra, ATournamentBeforeItsFirstMove) {
  stiskni(TURNAJ);
  ASSERT_EQ(0, hraj());
  EXPECT_EQ(0, hraj_znovu([] {
    az_ceka([] {
      EXPECT_EQ(1, c_s);
      EXPECT_EQ(3, mod);
      EXPECT_EQ(0, t_turnaj);
    });
    tah("c3", "d4");
    az_ceka([] {
      EXPECT_EQ(1, t_turnaj);
      EXPECT_TRUE(je_text(517, 245, "10:00", 7, gfx::kFontBitmap, 1));
    });
  }));
}

TEST_F(Hra, SavedDuringACapture) {
  Zaznam z("W:Wc3:Bd4,d6,h8");
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  // The man jumps d4 and lands on e5, from where d6 can still be taken by landing on c7. The
  // script ends between the two jumps, so the file holds an unfinished capture.
  tah("c3", "e5");
  ASSERT_EQ(0, hraj());
  EXPECT_EQ(0, hraj_znovu([] {
    az_ceka([] {
      EXPECT_EQ(1, brani_3);
      EXPECT_EQ(index("e5"), vvv);
      EXPECT_EQ(index("e5"), odkud);
      // The marker belongs to the screen: the pixel has its colour 7 while the board array still
      // says the square is empty.
      EXPECT_EQ(7, barva_stredu("c7")) << "the landing square is shown marked";
      EXPECT_EQ(PRAZDNE, pole[index("c7")]);
    });
    // One click is enough, since the capturing man on e5 was restored as the chosen from-square.
    klik("c7");
    az_ceka([] {
      EXPECT_EQ(BILY_K, pole[index("c7")]);
      EXPECT_EQ(PRAZDNE, pole[index("d6")]);
      EXPECT_EQ(2, hrac);
    });
  }));
}

// A from-square whose index is a digit's code follows the digits of the record's length.
class VybranyCtverec : public Hra, public ::testing::WithParamInterface<const char*> {};

TEST_P(VybranyCtverec, TheGameGoesOn) {
  const char* ctverec = GetParam();
  // White's man on c3 is out of reach, so the chosen black man has a plain move and no capture
  // that would make the selection invalid.
  Zaznam z(("B:Wc3:B" + std::string(ctverec)).c_str());  // the chosen man can move
  z.mod = MOD_HRAC_HRAC;
  z.odkud = index(ctverec);
  z.tah_a[0] = static_cast<unsigned char>(ctverec[0] - 'a' + 'A');
  z.tah_a[1] = static_cast<unsigned char>(ctverec[1]);
  // The fill value doesn't survive: two leading bytes and 64 squares cover the whole 66. The
  // leading 2 equals the side now to move.
  z.snimky.assign(66, 15);  // one snapshot: White was to move in the same position
  z.snimky[0] = 2;
  z.snimky[1] = 0;
  std::memcpy(z.snimky.data() + 2, z.deska + 9, 64);
  // A snapshot leaves out the border, so a square lies at its index minus 9, plus 2 for the
  // leading bytes: c3 has index 27 and lands at byte 20.
  z.snimky[2 + index("c3") - 9] = BILY_K;
  const std::vector<unsigned char> puvodni = z.bajty();
  // Bytes 23 and 24 are the length "66" and byte 25 is the from-square. For b6 that is 9 + 40 + 1
  // = 50, the code of '2', so reading digits greedily would give a length of 662.
  ASSERT_TRUE(puvodni[25] >= '0' && puvodni[25] <= '9') << "the byte after \"66\" is a digit";
  uloz(puvodni);

  EXPECT_EQ(0, hraj_znovu([ctverec] {
    az_ceka([ctverec] {
      EXPECT_EQ(1, c_s);
      EXPECT_EQ(index(ctverec), odkud);
      EXPECT_EQ(66, u_vratit);
      EXPECT_EQ(2, hrac);
      EXPECT_TRUE(je_text(532, 49, std::string{static_cast<char>(ctverec[0] - 32), ctverec[1]}.c_str(), 15));
    });
  }));
  std::vector<unsigned char> znovu = soubor();
  std::vector<unsigned char> cekane = puvodni;
  ASSERT_EQ(cekane.size(), znovu.size());
  // Outside a tournament the clock fields hold what the program started with.
  std::fill(cekane.begin(), cekane.begin() + 14, 0);
  // The move budget is the one clock field that doesn't start at zero. Byte 10 needs no clearing
  // in the expected data, as the fill has already zeroed it.
  cekane[13] = 36;
  bez_tiku(znovu);
  EXPECT_EQ(cekane, znovu) << "written back byte for byte in the same layout";
}

// Digit codes run from 48 to 57, and these five are the dark squares with an index in that range:
// 50, 52, 54, 56 and 57.
INSTANTIATE_TEST_SUITE_P(Cislice, VybranyCtverec, ::testing::Values("b6", "d6", "f6", "h6", "a7"));

struct Poskozeni {
  const char* nazev;
  std::function<void(Zaznam&)> zaznam;
  std::function<void(std::vector<unsigned char>&)> bajty;
};

void kontrola_o_jedna(std::vector<unsigned char>& d) { --d.back(); }  // -818 becomes -817

// The record's length says 65: the file's length and check agree with it, 65 does not divide.
void delka_ne_nasobek(std::vector<unsigned char>& d) {
  // The length's second digit turns "66" into "65". Byte 116 is the first of the record, after 25
  // bytes up to the length's end, 8 for the move being entered and 83 of board. The check number
  // becomes 65 - 884 = -819.
  d[24] = '5';
  d.erase(d.begin() + 116);
  d.erase(d.end() - 4, d.end());
  for (char c : std::string("-819")) d.push_back(static_cast<unsigned char>(c));
}

// Black to move, one snapshot in the record.
Zaznam vzor() {
  // Side, mode, style and record all differ from a new game's, so a sample accepted by mistake
  // can't pass for a fresh start. Black's man on d6 has two plain moves and nothing to capture.
  Zaznam z("B:WKc3,e3:Bd6");
  z.mod = MOD_HRAC_HRAC;
  z.styl = STYL_ZRAVA;
  z.snimky.assign(66, 15);
  z.snimky[0] = 2;
  z.snimky[1] = 0;
  std::memcpy(z.snimky.data() + 2, z.deska + 9, 64);
  return z;
}

class SpatnySoubor : public Hra, public ::testing::WithParamInterface<Poskozeni> {};

TEST_P(SpatnySoubor, ANewGameStarts) {
  Zaznam z = vzor();
  // Field damage comes before the bytes are built, so length and check number still agree and the
  // bad value alone must cause the refusal. Byte damage comes after and can break the layout
  // itself.
  if (GetParam().zaznam) GetParam().zaznam(z);
  std::vector<unsigned char> d = z.bajty();
  if (GetParam().bajty) GetParam().bajty(d);
  uloz(d);
  az_ceka([] {
    EXPECT_EQ(0, c_s);
    EXPECT_EQ(0, std::memcmp(pole, zakladni_postaveni, 83));
    EXPECT_EQ(1, hrac);
    EXPECT_EQ(0, u_vratit);
    EXPECT_EQ(2, mod);
    EXPECT_EQ(11, styl);
    EXPECT_EQ(99, odkud);
  });
  EXPECT_EQ(0, hraj());
}

// Every state of the move being entered that the game leaves between two clicks is read.
TEST_F(Hra, TheMovesBeingEnteredTheGameLeavesAreRead) {
  // The move text may lag behind the chosen square, so a from-square with empty text is accepted,
  // as is "D6" alone or the full "D6-C5". The sixth byte stays zero and ends the string when it is
  // printed on failure.
  const std::function<void(Zaznam&)> stavy[] = {
      [](Zaznam& z) { z.odkud = index("d6"); },
      [](Zaznam& z) { z.odkud = index("d6"); z.tah_a[0] = 'D'; z.tah_a[1] = '6'; },
      [](Zaznam& z) {
        z.odkud = index("d6");
        z.kam = index("c5");
        std::memcpy(z.tah_a, "D6-C5", 5);
      },
  };
  // The reader is called directly here, without dama_main, so the buffer it fills with the record
  // has to be provided first. It comes from calloc because it will be released with free.
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));  // ddama_na_zacatek frees it
  for (const auto& stav : stavy) {
    Zaznam z = vzor();
    stav(z);
    uloz(z.bajty());
    // An empty result means that the file was accepted.
    EXPECT_TRUE(cteni_z("TARVIK.DAT").empty()) << z.odkud << " " << z.kam << " " << z.tah_a;
  }
}

// This is the control for the damaged files: the unchanged sample loads, so a refusal there comes
// from the damage and not from the sample.
TEST_F(Hra, AnUndamagedSampleIsRead) {
  uloz(vzor().bajty());
  az_ceka([] {
    EXPECT_EQ(1, c_s);
    EXPECT_EQ(36, styl);
    EXPECT_EQ(66, u_vratit);
  });
  EXPECT_EQ(0, hraj());
}

// Each row sets one of the two functions and leaves the other null. The tournament rows also
// switch the mode, because the clocks are not restored in other modes. Some values are wrong only
// in context: 10 is b1, a valid index but a light square, and the capture on d6 names Black's own
// man but has no jump to continue.
const Poskozeni poskozeni[] = {
    {"zkraceny", nullptr, [](auto& d) { d.pop_back(); }},
    {"polovina", nullptr, [](auto& d) { d.erase(d.begin() + static_cast<long>(d.size() / 2), d.end()); }},
    {"prazdny", nullptr, [](auto& d) { d.clear(); }},
    {"prodlouzeny", nullptr, [](auto& d) { d.push_back('0'); }},
    {"kontrola_o_jedna", nullptr, kontrola_o_jedna},
    {"bez_kontroly", nullptr, [](auto& d) { d.erase(d.end() - 4, d.end()); }},
    {"delka_ne_nasobek", nullptr, delka_ne_nasobek},
    {"obrovska_delka", nullptr, [](auto& d) { d.insert(d.begin() + 23, {'9', '9', '9'}); }},
    {"strana", [](Zaznam& z) { z.hrac = 3; }, nullptr},
    {"remiza", [](Zaznam& z) { z.remiza = 7; }, nullptr},
    {"rotace", [](Zaznam& z) { z.rotace = 0; }, nullptr},
    {"mod", [](Zaznam& z) { z.mod = 4; }, nullptr},
    {"styl", [](Zaznam& z) { z.styl = 12; }, nullptr},
    {"cas_nula", [](Zaznam& z) { z.cas = 0; }, nullptr},
    {"cas_60", [](Zaznam& z) { z.cas = 60; }, nullptr},
    {"hodiny_bezi_2", [](Zaznam& z) { z.t_turnaj = 2; }, nullptr},
    {"odkud_svetle", [](Zaznam& z) { z.odkud = 10; }, nullptr},
    {"kam_mimo", [](Zaznam& z) { z.kam = 150; }, nullptr},
    {"vvv_mimo", [](Zaznam& z) { z.vvv = 200; }, nullptr},
    {"zajeti_bez_kamene", [](Zaznam& z) { z.brani_3 = 1; z.vvv = index("h8"); }, nullptr},
    {"tah_a", [](Zaznam& z) { z.tah_a[0] = 'Z'; z.tah_a[1] = '9'; }, nullptr},
    {"kod_kamene", [](Zaznam& z) { z.deska[index("a1")] = 3; }, nullptr},
    {"znacka", [](Zaznam& z) { z.deska[index("a1")] = ZNACKA; }, nullptr},
    {"kamen_na_svetlem", [](Zaznam& z) { z.deska[index("b1")] = BILY_K; }, nullptr},
    {"okraj", [](Zaznam& z) { z.deska[3] = 0; }, nullptr},
    {"prvek_82", [](Zaznam& z) { z.deska[82] = 15; }, nullptr},
    {"trinact_bilych", [](Zaznam& z) { std::memcpy(z.deska, zakladni_postaveni, 83); z.deska[index("c5")] = BILY_K; }, nullptr},
    {"snimek_strana", [](Zaznam& z) { z.snimky[0] = 0; }, nullptr},
    {"snimek_deska", [](Zaznam& z) { z.snimky[2] = 9; }, nullptr},
    {"turnaj_cislice", [](Zaznam& z) { z.mod = MOD_TURNAJ; z.t_turnaj = 1; z.hodiny[2] = ':'; }, nullptr},
    {"turnaj_sekundy", [](Zaznam& z) { z.mod = MOD_TURNAJ; z.t_turnaj = 1; z.hodiny[6] = '6'; }, nullptr},
    {"turnaj_praporek", [](Zaznam& z) { z.mod = MOD_TURNAJ; z.hodiny[11] = 2; }, nullptr},
    {"turnaj_muj_tah", [](Zaznam& z) { z.mod = MOD_TURNAJ; z.hodiny[13] = 40; }, nullptr},
    // The move being entered, against the moves of Black's man on d6: to c5 or e5.
    {"vybrany_cizi_kamen", [](Zaznam& z) { z.odkud = index("e3"); z.tah_a[0] = 'E'; z.tah_a[1] = '3'; }, nullptr},
    {"vybrane_prazdne_pole", [](Zaznam& z) { z.odkud = index("b6"); z.tah_a[0] = 'B'; z.tah_a[1] = '6'; }, nullptr},
    {"kam_bez_odkud", [](Zaznam& z) { z.kam = index("c5"); }, nullptr},
    {"kam_mimo_tahy", [](Zaznam& z) { z.odkud = index("d6"); z.kam = index("d4"); }, nullptr},
    {"text_jineho_pole", [](Zaznam& z) { z.odkud = index("d6"); z.tah_a[0] = 'E'; z.tah_a[1] = '5'; }, nullptr},
    {"text_bez_vyberu", [](Zaznam& z) { z.tah_a[0] = 'D'; z.tah_a[1] = '6'; }, nullptr},
    {"zajeti_bez_skoku", [](Zaznam& z) { z.brani_3 = 1; z.vvv = index("d6"); z.odkud = index("d6"); }, nullptr},
};

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Soubory, SpatnySoubor, ::testing::ValuesIn(poskozeni),
                         [](const auto& i) { return std::string(i.param.nazev); });

TEST_F(Hra, AFailedSaveKeepsTheOldGame) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  const std::vector<unsigned char> stara = soubor();
  // On POSIX systems, renaming over a file needs write permission for the folder and not for the
  // file. A save through a temporary file must therefore respect the read-only mark itself for the
  // old bytes to stay.
  std::filesystem::permissions("TARVIK.DAT", std::filesystem::perms::owner_read);  // kept as it is
  tah("c3", "d4");
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(stara, soubor());
  EXPECT_FALSE(docasny());
}

TEST_F(Hra, ASaveReplacesTheOldGameWhole) {
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  EXPECT_EQ(0, hraj());
  const std::vector<unsigned char> d = soubor();
  // One move adds a snapshot of 66 bytes and a second digit to the length; the check number "-818"
  // is as long as "-884".
  ASSERT_EQ(120u + 66 + 1, d.size());
  EXPECT_FALSE(docasny());
}

// Where the game is saved: a TARVIK.DAT in the current folder is used as before; without one
// the game lives in the user's data folder, which the first save makes for the user alone.
TEST_F(Hra, WithoutAFileInTheFolderTheGameIsSavedInTheUsersFolder) {
  const std::filesystem::path slozka = adresar / "data" / "dama";
  ASSERT_EQ(0, hraj());
  EXPECT_FALSE(std::filesystem::exists("TARVIK.DAT"));
  ASSERT_EQ(120u, soubor(slozka / "TARVIK.DAT").size());
  // The mask drops the set-id and sticky bits, leaving the nine ordinary permission bits to
  // compare with owner-only access.
  EXPECT_EQ(std::filesystem::perms::owner_all,
            std::filesystem::status(slozka).permissions() & std::filesystem::perms::all);

  // The second run plays a move from the user's folder and saves it back there; the third proves
  // it by finding 132 bytes of record, the move and the computer's answer.
  EXPECT_EQ(0, hraj_znovu([] { tah("c3", "d4"); }));
  EXPECT_EQ(0, hraj_znovu([] { az_ceka([] { EXPECT_EQ(1, c_s); EXPECT_EQ(132, u_vratit); }); }));
  EXPECT_FALSE(std::filesystem::exists("TARVIK.DAT"));
}

TEST_F(Hra, AFileInTheFolderComesBeforeTheUsersFolder) {
  Zaznam uzivatele;
  uzivatele.mod = MOD_HRAC_HRAC;
  uzivatele.styl = STYL_ZRAVA;
  // An output stream doesn't create missing folders, so the path has to exist before the file is
  // written.
  std::filesystem::create_directories(adresar / "data" / "dama");
  uloz(uzivatele.bajty(), (adresar / "data" / "dama" / "TARVIK.DAT").c_str());
  Zaznam z;
  z.mod = MOD_HRAC_HRAC;
  zacni_z(z);
  tah("c3", "d4");
  // The two files differ in style, 11 here and 36 in the user's folder, which shows which one was
  // loaded.
  az_ceka([] { EXPECT_EQ(11, styl) << "the game of the current folder is continued"; });
  EXPECT_EQ(0, hraj());
  EXPECT_EQ(120u + 66 + 1, soubor("TARVIK.DAT").size());
  // The save went to the file that was loaded, and the other game is still there byte for byte.
  EXPECT_EQ(uzivatele.bajty(), soubor(adresar / "data" / "dama" / "TARVIK.DAT"));
}

// No data folder can be made (a file stands where it would be): nothing is saved, and the
// program still ends normally.
TEST_F(Hra, TheUsersFolderCannotBeMade) {
  // A one-byte regular file takes the name of the data folder, so no folder can be created under
  // it. It must also come through the failed save unchanged.
  uloz({'x'}, "data");
  EXPECT_EQ(0, hraj());
  EXPECT_FALSE(std::filesystem::exists("TARVIK.DAT"));
  EXPECT_EQ(std::vector<unsigned char>{'x'}, soubor("data"));
}

}  // namespace
}  // namespace hra
