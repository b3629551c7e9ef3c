// A game with a friend who plays elsewhere: this player holds one side, and the other side's
// moves, which arrive from the game's server, are entered on the board as the friend's own
// presses would be, through the game's flow (the two-player mode, or the tournament mode with
// its clocks), so that the screen, the sounds and the saved game stay the game's.
#pragma once
#include <functional>
#include <string>
#include <vector>

using Cesta = std::vector<unsigned char>;  // a whole move: the from-square, every landing square

// The game as the server holds it.
struct StavPritele {
  int strana = 0;  // the side played here: 1 White, 2 Black, 0 when this one only watches
  int styl = 0;    // STYL_NORMAL or STYL_ZRAVA
  int minuty = 0;  // 0 for a casual game, else each side's minutes of a tournament game
  std::string zacatek = "start";  // the position the game began from
  std::vector<Cesta> tahy;        // every move so far
  long hodiny_ms[2] = {};         // a tournament game: White's and Black's time left
  bool pripojeni = false;  // the whole game as a (re)connection brings it, which may lack
                           // the player's last move if the line dropped before it was stored
  bool konec = false;             // the game has a result: nothing more is played
  std::string vysledek;           // then "1-0", "0-1" or "1/2-1/2"
  std::string duvod;              // and the server's reason for it ("time", "agreed", ...)
};

// From now on the game is this one. Given at every change (a join, a move, a take-back, the
// end); the game takes it up when it next waits for a press: it plays a move of the friend's
// in as presses, or, when its own game is no step short of the server's, sets it up anew.
void pritel_stav(const StavPritele& stav);
// Where the player's own whole moves go, with the move's number in the game (1 the first).
void pritel_odesilej(std::function<void(int n, const Cesta& cesta)> odeslat);
// Asked at every turn of the game's wait, before anything else: the place for a client that
// takes its messages on the game's own thread.
void pritel_kazdou_chvili(std::function<void()> dotaz);
bool pritel_hraje();  // a game with a friend is on

// What the main loop tells: side strana played odkud-kam (one jump of a capture, or a move).
void pritel_zahrano(int strana, int odkud, int kam);

void pritel_na_zacatek();  // no friend, nothing waiting
