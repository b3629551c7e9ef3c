// The messages a client sends on the game's WebSocket (docs/protocol.md), read into one value
// the server acts on. Only the form is judged here: whether a game, a token or a move exists
// is the game table's to say.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TypZpravy { HELLO, MOVE, OFFER, ANSWER, RESIGN, PING };
enum class DruhNabidky { REMIZA, VRACENI };  // "draw", "takeback"

struct Zprava {
  TypZpravy typ = TypZpravy::PING;
  std::string hra, token;                  // hello; an empty token: the connection watches
  long n = 0;                              // move
  std::vector<unsigned char> cesta;        // move: the board indexes of its squares
  DruhNabidky druh = DruhNabidky::REMIZA;  // offer, answer
  bool prijmout = false;                   // answer
};

struct CteniZpravy {
  std::optional<Zprava> zprava;
  std::string typ;    // the message's "t" when it has a text one, for the error's "re"
  std::string chyba;  // why it is no message, when there is none
};

// The longest text a game id or token of any form may be: longer is no message.
constexpr size_t NEJDELSI_KLIC = 128;
// The most squares of a path: a king cannot take more than the opponent's twelve pieces.
constexpr size_t NEJDELSI_CESTA = 13;

CteniZpravy precti_zpravu(std::string_view text);

const char* jmeno_druhu(DruhNabidky druh);  // "draw" or "takeback"
