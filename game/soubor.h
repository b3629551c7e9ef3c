// The saved game "TARVIK.DAT".
#pragma once
#include <filesystem>

void zapis();
void cteni();
// Where the game reads and writes it: a TARVIK.DAT in the current folder, so that a file kept
// there keeps working, else the one in the user's data folder, which the first save makes.
std::filesystem::path cesta_ulozene_hry();
