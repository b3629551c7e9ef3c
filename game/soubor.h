// The saved game "TARVIK.DAT".
#pragma once
#include <filesystem>
#include <string>

void zapis();
void cteni();
// The same with a named file, for the tools. zapis_do makes the folder if it is missing;
// false when the file could not be written. cteni_z takes the game into the globals and gives
// an empty text, or leaves them as they were and says what is wrong with the file.
bool zapis_do(const std::filesystem::path& soubor);
std::string cteni_z(const std::filesystem::path& soubor);
// Where the game reads and writes it: a TARVIK.DAT in the current folder, so that a file kept
// there keeps working, else the one in the user's data folder, which the first save makes.
std::filesystem::path cesta_ulozene_hry();
