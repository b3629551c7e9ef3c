// The text of a game in PDN: tag pairs, then the moves with their numbers, then the result.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct ZnackaPdn {
  std::string jmeno, hodnota;
  int radek = 0;
};

struct TahPdn {
  std::string text;  // as written, without its number or annotation
  int radek = 0;
};

struct HraPdn {
  std::vector<ZnackaPdn> znacky;
  std::vector<TahPdn> tahy;
  std::string vysledek = "*";
  int radek_vysledku = 0;  // the line of the result, or of the text's end when it has none
  const ZnackaPdn* znacka(std::string_view jmeno) const;  // nullptr when there is none
};

// The first game of the text, which may begin with a UTF-8 byte order mark. Comments,
// variations, annotations and move numbers are passed over; what is left between them is taken
// for moves, for the reader to check once it knows the game type. Each tag comes once; the next
// game's tags begin only after the result, and after it only comments may come before them. A
// Result tag gives the result of moves that end without one, and must agree with one they end
// with. Only the first mez bytes are read: the text may go on past them (a collection of
// games), but the first game must end within them. Lines end with LF, CR or CR LF. Throws
// ChybaVstupu "line N: ..." for text that is not PDN.
HraPdn precti_pdn(std::string_view text, size_t mez = std::string_view::npos);

// The same result in the default scoring: "2-0" is "1-0", "0-2" "0-1", "1-1" "1/2-1/2".
std::string jako_vysledek(const std::string& vysledek);

// The tags one a line, a blank line, then the moves numbered from 1 (Black's first move as
// "1..." when Black starts), a comment if given, and the result, in lines of at most 80.
std::string zapis_pdn(const HraPdn& hra, bool zacina_cerny, const std::string& komentar);

// The squares of a move written "c3-d4", "a1xc3xe5" or with capital letters; empty when the
// text is not of that form.
std::vector<unsigned char> ctverce_tahu(std::string_view text);
