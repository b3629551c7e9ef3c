#include "vypis.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/deska.h"
#include "uloha.h"

namespace {

std::string popis(int chyba) {
  if (chyba == EBADF) return "standard output is closed";
  if (chyba == EPIPE) return "nothing reads standard output any more";
  if (chyba == 0) return "a write to standard output failed";
  return std::string("standard output takes no more: ") + std::strerror(chyba);
}

}  // namespace

ZtracenyVystup::ZtracenyVystup(int chyba) : proc(popis(chyba)) {}

std::string radek_iterace(const Iterace& it) {
  std::string r = "\"plies\":" + std::to_string(it.pulty) + ",\"moves\":[";
  for (int x = 0; it.dej[x] != KONEC_SEZNAMU; x += 2) {
    if (x > 0) r += ',';
    r += "[\"" + ctverec(it.dej[x]) + (it.brani ? 'x' : '-') + ctverec(it.dej[x + 1]) +
         "\"," + std::to_string(it.hodnoceni[x]) + ',' + std::to_string(it.pozice[x]) + ',' +
         std::to_string(it.material[x]) + ']';
  }
  return r + "],\"nodes\":" + std::to_string(it.uzly);
}

void na_vystup(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) throw ZtracenyVystup(errno);
  dopis_vystup();
}

void dopis_vystup() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw ZtracenyVystup(errno);
}
