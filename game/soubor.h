// The saved game "TARVIK.DAT".
#pragma once
#include <filesystem>
#include <string>

extern int c_s;  // 1: a valid saved game was read

bool zapis();  // true when the game is saved; a failure is said on standard error
// Where the program can end without a word (a browser tab), the game is saved as each move or
// jump is made and as the computer's turn begins, with whether the computer plays next.
void zapis_po_tahu();
void cteni();
void soubor_reset();  // no saved game read nor refused one waiting to be said, as at program start
// A game kept elsewhere (with a friend, on the game's server) is saved as PRITEL.DAT beside the
// saved game, which it leaves as it was for when the player comes back to it. Reset by
// soubor_reset.
void soubor_jinde();

// What a save does with a regular file at the name that is not a saved game the reader takes:
// refuses to touch it, moves it aside to its name with ".broken" first (the game's own saved
// game), or replaces it (asked for by name).
enum class Cizi { ODMITNOUT, ODLOZIT, NAHRADIT };

// The same with a named file, for the tools. A save replaces only a saved game the reader
// takes or an empty file (or, by cizi, a regular file of the name itself), and only one this
// user may write; through a symbolic link it writes the file the link leads to, as the system
// resolves it, which must be such a file or missing in a folder that is there. No folder is
// made.
// zapis_do gives an empty text, or why it did not write, with every file left as it was;
// vada_cile the same without writing. cteni_z takes the game into the globals and gives an
// empty text, or leaves them as they were and says what is wrong with the file.
std::string zapis_do(const std::filesystem::path& soubor, Cizi cizi = Cizi::ODMITNOUT);
std::string vada_cile(const std::filesystem::path& soubor, Cizi cizi = Cizi::ODMITNOUT);
std::string cteni_z(const std::filesystem::path& soubor);
// Where the game reads and writes it: a TARVIK.DAT in the current folder, so that a file kept
// there keeps working, else the one in the user's data folder, which the game's first save
// makes.
std::filesystem::path cesta_ulozene_hry();
// The same, with the user's folder made (the user's alone) when that is where it is.
std::filesystem::path pripravena_cesta_hry();
