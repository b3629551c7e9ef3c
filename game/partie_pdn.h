// The game in the globals as a PDN game, and a PDN game or a position set up in the globals as
// the game would have played it: what dama-engine's pdn and dat and the web page share.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/notace.h"
#include "game/pdn_text.h"

// The PDN text of the game the globals hold (a saved game read into them), dated with the day
// soubor was last written. Throws ChybaVstupu when the take-back record is no game.
std::string pdn_partie(const std::filesystem::path& soubor);

// Lower-case squares, kings marked K: the tool's own notation, which is PDN's FEN.
std::string fen_pozice(const Pozice& p);

// The globals of a new game from the position, in the mode and style they hold.
void nova_partie(const Pozice& pozice);

// The moves of the PDN game played from its start, with the rules, into the record; its tags
// choose the mode and the style, and a style chosen for it (dat's --style) takes the place of
// its Style tag, so that the moves and the result are checked under the style it is played in.
// Throws ChybaVstupu naming jmeno, the line, the move number and the move.
void prehraj(const HraPdn& hra, const std::string& jmeno, std::optional<int> zvoleny_styl = {});
// The first game of the PDN text jmeno holds, read as precti_pdn reads it within its first mez
// bytes, and played as prehraj does.
void prehraj_text(std::string_view text, const std::string& jmeno,
                  size_t mez = std::string_view::npos, std::optional<int> zvoleny_styl = {});

// STYL_NORMAL for "normal", STYL_ZRAVA for "zrava" or "žravá"; throws ChybaVstupu saying
// odkud_je otherwise.
int styl_z(const std::string& text, const std::string& odkud_je);

// A game stands in a position only when the side that moved last has a piece: it cannot have
// lost its last one by its own move. Throws ChybaVstupu saying odkud_je otherwise.
void over_kameny(const Pozice& p, const std::string& odkud_je);
