// The ply chain of the search: ztah (the first reply in the zrava style), tah_1b, tah_2a, ...
// tah_9b, and qmys / zqmys for the rest of a capture the computer's root move began. Each ply
// has its own move list, save lists and bound.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/deska.h"
#include "engine/vlakno.h"

// Every ply routine: sh the side to move, the node's pozice and material into *pp and *mm,
// ss 1 with ww the square of the capturing piece when the node continues a capture; returns
// the node's hodnoceni. pole is as on entry afterwards.
using RutinaPatra = unsigned char (*)(int sh, unsigned char* pp, unsigned char* mm, int ss,
                                      unsigned char ww);
unsigned char qmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);
unsigned char zqmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);
unsigned char ztah(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);
unsigned char tah_1b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);

// The chain in order, ztah first (index 0), tah_1b (1), tah_2a (2) ... tah_9b (17).
extern const RutinaPatra retez_tahu[18];

// The first reply ply: tah_1b in the normal style, ztah in the zrava one (the index in retez_tahu).
int patro_odpovedi();
// Whether a ply maximises; its bound then cuts a child that reaches it from below.
bool patro_maximalizuje(int patro);

// The ply of a node that goes on with the capture a root move began (qmys or zqmys): it folds
// the replies, or the capture's next steps, with no cut-off and no bound of its own.
inline constexpr int POKRACOVANI = -1;
// The deepest ply whose nodes can have their children searched apart.
inline constexpr int NEJHLUBSI_DELENI = 5;

// The moves of node o for side sh at pole into dej, the brani they leave and whether the
// capture goes on (a step of it in the same ply, else a node of the ply below): true when the
// node searches them, that is when it is no leaf.
bool deti_uzlu(const Odpoved& o, int sh, unsigned char* dej, int& brani_seznamu, bool& pokracuje);
// c_material2 as a node of ply patro whose list was made with brani_seznamu leaves it for its
// children.
void material2_pro_deti(int patro, int brani_seznamu);
// This thread's bound of a ply, as trojice packs it.
unsigned mez_patra(int patro);

void retez_na_zacatek();  // lists, save lists and bounds as at program start

// Every list of the chain, each ply's move list and two save lists, the continuation's last,
// under its name ("dej_2a"), for checks that every one keeps its end mark.
void seznamy_retezu(const std::function<void(const std::string& jmeno, const unsigned char* data,
                                             size_t velikost)>& fn);
