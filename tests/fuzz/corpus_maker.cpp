// Writes the seed corpus of the fuzz targets from files the program itself writes: games saved
// by zapis in several states, played through hrajeme; the picture file the build made; palette
// files; positions of those games in the tool's notation; the tool's command lines; those
// games as the tool prints them in PDN, and a few PDN texts.
// The files named found_* beside them are inputs of deep fuzz runs that reached code these do
// not; it leaves them alone.
//   fuzz_corpus tests/fuzz/corpus
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <fstream>
#include <string>
#include <vector>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/notace.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "engine/tabulky.h"
#include "engine/zasobarna.h"
#include "game/hrajeme.h"
#include "game/soubor.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "tests/fuzz/targets.h"
#include "tools/dama-engine/invarianty.h"

namespace {

namespace fs = std::filesystem;

fs::path corpus;
std::vector<std::string> positions;

void put(const char* target, const std::string& name, const std::vector<uint8_t>& data) {
  fs::create_directories(corpus / target);
  std::ofstream(corpus / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void save_game(const std::string& name) {
  zapis();
  put("saved_game", name, fuzz::read_file(cesta_ulozene_hry().c_str()));
  positions.push_back(text_pozice());
}

void new_game(int mode, int style) {
  static std::vector<unsigned char> store(VELIKOST_ZASOBARNY);
  fuzz::fresh_program();
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  zasobarna = store.data();
  tabulka();
  ztabulka();
  nova_hra();
  mod = mode;
  styl = style;
}

// After the move k of navrat the other side has a capture.
bool gives_a_capture(int k) {
  ulozeni a_p, b_p;
  plocha replies;
  HRAJ(navrat[2 * k], navrat[2 * k + 1], a_p, b_p);
  TAH(replies, 3 - hrac, 0, 0);
  const bool capture = brani != 0;
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
  return capture;
}

// Plays as the main loop does, a move or a jump a pass, the move of each pass drawn from the
// list by a generator seeded with pick (when careful, among those that give the other side no
// capture, if there are any); stops after the passes, at the end of the game, or when stop
// says so.
template <typename Stop>
bool play(int passes, unsigned pick, bool careful, Stop stop) {
  std::mt19937 draw(pick);
  for (int i = 0; i < passes; ++i) {
    lotus = TAH(navrat, hrac, brani_3, static_cast<unsigned char>(vvv));
    std::vector<int> moves, safe;
    for (int k = 0; navrat[2 * k] != KONEC_SEZNAMU; ++k) moves.push_back(k);
    if (moves.empty() || remiza == 20) return false;
    if (careful)
      for (int k : moves)
        if (!gives_a_capture(k)) safe.push_back(k);
    const std::vector<int>& from = safe.empty() ? moves : safe;
    const int k = from[draw() % from.size()];
    odkud = navrat[2 * k];
    kam = navrat[2 * k + 1];
    hrajeme();
    if (stop()) return true;
  }
  return false;
}

bool play(int passes, unsigned pick) {
  return play(passes, pick, false, [] { return false; });
}

void saved_games() {
  new_game(2, 11);
  save_game("new_game");
  play(8, 5);
  save_game("mode2_opening");

  new_game(3, 11);
  cas_n[0] = 15;
  play(12, 3);
  for (int s = 0; s < 75; ++s) casovy_limit();
  save_game("mode3_clocks");

  for (unsigned pick = 1; pick < 200; ++pick) {
    new_game(2, 11);
    if (play(200, pick, false, [] { return brani_3 == 1; })) {
      save_game("capture_under_way");
      break;
    }
  }

  // A from-square whose index is a digit's code, right after the number of bytes.
  new_game(2, 11);
  play(1, 2);
  odkud = 50;
  zap_tah();
  save_game("from_square_b6");

  new_game(1, 36);
  rotace = -1;
  cas_n[0] = 59;
  play(30, 7);
  save_game("zrava_turned");

  new_game(2, 11);
  play(400, 11);
  save_game("whole_game");

  // Four kings a side that give nothing away wander long: a record of hundreds of moves.
  new_game(1, 11);
  const CteniPozice kings = precti_pozici("W:WKa1,Kc1,Ke1,Kg1:BKb8,Kd8,Kf8,Kh8");
  postav(*kings.pozice);
  play(480, 13, true, [] { return false; });
  save_game("long_record");
}

// The saved games as pdn prints them, and texts that take dat's other ways.
void pdn_texts() {
  std::vector<std::string> texts = {
      "\xEF\xBB\xBF[GameType \"29\"]\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *\n",
      "[GameType \"29\"][SetUp \"1\"][FEN \"B:Wa1,g1:Bb2,d4,h8.\"]\n1... h8-g7 2. a1xc3xe5 *\n",
      "[GameType \"29\"][White \"Computer\"][TimeControl \"300\"]\n1. c3-d4 {a comment} (1. e3-f4) 1... f6-e5 0-1\n",
      "[GameType \"29\"][FEN \"W:Wc3:Bd4,e7\"][Style \"zrava\"]\n1. c3xe5 e7-f6 1/2-1/2\n[Event \"next\"]\n",
      "[GameType \"32\"]\n1. c3-d4 $1 f6-e5?! * 2. zz-qq\n",
      "[GameType \"29,W,8,8,A0,0\"]\r[Result \"0-1\"]\r[TimeControl \"40/7200:3600\"]\r\n"
      "1. c3-d4 (1. e3-f4 ; or ) this\r) f6-e5 2. d4xf6\n",
      "[GameType \"29\"][White \"Computer\"][TimeControl \"300+5\"][Result \"*\"]\n1. c3-d4 1-0\n",
      "[GameType \"29,B,10,10,N2,0\"][FEN \"W:Wc3:Bd4\"][FEN \"W:Wc3\"]\n1. c3xe5\n[Event \"x\"]\n",
  };
  for (const auto& file : fs::directory_iterator(corpus / "saved_game")) {
    if (file.path().filename().string().starts_with("found_")) continue;
    fuzz::fresh_program();
    if (fuzz::run_tool({"pdn", file.path().string()}, "game.pdn") == 0) {
      const std::vector<uint8_t> text = fuzz::read_file("game.pdn");
      put("pdn", file.path().filename().string(), text);
    }
  }
  for (size_t i = 0; i < texts.size(); ++i) put("pdn", "text_" + std::to_string(i), {texts[i].begin(), texts[i].end()});
}

void palettes() {
  std::vector<uint8_t> builtin(vestavena_paleta, vestavena_paleta + 16);
  put("palette", "builtin", builtin);
  put("palette", "three_bytes", {builtin.begin(), builtin.begin() + 3});
  builtin.insert(builtin.end(), {1, 2, 3, 4});
  put("palette", "twenty_bytes", builtin);
}

void texts() {
  positions.insert(positions.end(), {"start", "B:WKc3,e5:Bf6,Kh8", "W:W:Bd6",
                                     "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8"});
  for (size_t i = 0; i < positions.size(); ++i)
    put("position", "position_" + std::to_string(i), {positions[i].begin(), positions[i].end()});
}

// Command lines as the tool's contract writes them, good and bad, and the games' positions.
void command_lines() {
  std::vector<std::string> lines = {
      "moves start",
      "moves B:WKc3,e5:Bf6,Kh8 --continue f6 --back-step 9",
      "perft start 3 --divide",
      "perft W:W:Bd6 2",
      "search start --style normal --depth 3",
      "search B:WKc3,e5:Bf6,Kh8 --style zrava --depth 2",
      "search --batch --style normal --depth 2\nstart\nB:WKc3,e5:Bf6,Kh8 --continue f6\nW:Wa9:B\n",
      "--help",
      "moves W:Wa1,a1:B",
      "frobnicate start",
  };
  for (const std::string& p : positions) lines.push_back("moves " + p + " --back-step -7");
  for (size_t i = 0; i < lines.size(); ++i)
    put("command_line", "line_" + std::to_string(i), {lines[i].begin(), lines[i].end()});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fuzz_corpus CORPUS_FOLDER\n", stderr);
    return 2;
  }
  corpus = fs::absolute(argv[1]);
  fuzz::work_in_scratch_folder();
  saved_games();
  pdn_texts();
  palettes();
  texts();
  command_lines();
  std::ifstream pictures(std::string(DAMA_DATA_DIR) + "/tarvik.obr", std::ios::binary);
  put("picture", "tarvik.obr", {std::istreambuf_iterator<char>(pictures), std::istreambuf_iterator<char>()});
  return 0;
}
