// The saved game "TARVIK.DAT".
#pragma once
#include <filesystem>
#include <string>

bool zapis();  // true when the game is saved; a failure is said on standard error
void cteni();
void soubor_reset();  // no refused saved game waiting to be moved aside, as at program start
// The same with a named file, for the tools. zapis_do makes the folder if it is missing and
// gives an empty text, or what kept it from writing (vada_cile, or a failed write), with the
// file left as it was. cteni_z takes the game into the globals and gives an empty text, or
// leaves them as they were and says what is wrong with the file. A saved game the game's own
// cteni refuses is moved aside to its name with ".broken" before the next zapis.
std::string zapis_do(const std::filesystem::path& soubor);
std::string cteni_z(const std::filesystem::path& soubor);
// Where a save to the name writes: through a symbolic link to the file it leads to (replaced
// in its own folder), else the name itself.
std::filesystem::path cil_ulozeni(const std::filesystem::path& soubor);
// Why no saved game may replace what is there: something that is not a regular file, or a
// file its owner may not write. Empty when nothing is there or it may.
std::string vada_cile(const std::filesystem::path& soubor);
// Where the game reads and writes it: a TARVIK.DAT in the current folder, so that a file kept
// there keeps working, else the one in the user's data folder, which the first save makes.
std::filesystem::path cesta_ulozene_hry();
