#include "game/nahoda.h"

#include <chrono>

namespace {

unsigned stav = 1;
std::optional<unsigned> pevne;

}  // namespace

int nahodne() {
  stav = stav * 1103515245u + 12345u;
  return static_cast<int>((stav >> 16) & 0x7FFF);
}

void zamichej() {
  if (pevne) {
    stav = *pevne;
    return;
  }
  const auto ted = std::chrono::system_clock::now().time_since_epoch();
  stav = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(ted).count());
}

void pevne_semeno(std::optional<unsigned> semeno) {
  pevne = semeno;
  stav = semeno.value_or(1);
}
