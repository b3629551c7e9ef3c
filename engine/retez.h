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

// The record of a node searched on another thread than its parent. A node searched whole keeps
// its children's triples and node counts in order; they do not depend on the node's bound,
// which its parent sets, so the thread that owns the bound can replay the node from them. A
// node whose children are searched apart keeps their records instead, and is replayed from
// them; one that began alone and handed on the rest keeps both, its first children's triples
// and then the records of the rest.
struct Odpoved {
  struct Dite {
    unsigned char y, z, m;
    unsigned long long uzly;
  };
  int patro = 0;  // the node's ply, POKRACOVANI for the rest of the root's capture
  // A step of a capture that goes on: the piece on ww moves again, in the ply of the node
  // above, as the chain's own steps do (ss 1, which folds without cutting).
  int ss = 0;
  unsigned char ww = 0;
  std::vector<Dite> deti;
  std::vector<Odpoved> casti;  // the children searched apart, of which the first potreba count
  int potreba = 0;
  // With deti before casti: the bound of the children's ply that the first of casti finds.
  struct {
    unsigned char y = 0, z = 0, m = 0;
  } mez_casti;
  bool rozvinuto = false;  // the node searched its moves; else it is a leaf scored (y, z, m)
  // The node searched every move, so that (y, z, m) is its exact score, which its ply's bound
  // reaches at least (a leaf stores no bound).
  bool presne = false;
  unsigned char y = 0, z = 0, m = 0;
  unsigned long long uzly = 0;  // the node's nodes, itself included
  // A bound that cuts no more than the node's own will, as trojice packs it: the node cuts
  // with it, so that the children it records are never fewer than the replay needs.
  std::atomic<unsigned> mez{0};
  // Raised by another thread: the search of the node stops at the next child done, of it or
  // of a node below it that has more moves, and hands on the moves not yet searched.
  std::atomic<bool> rozdelit{false};
  // What such a stop left, the deepest node first: for each node from there up to this one,
  // the children it searched (this one's are in deti), the moves it had not yet searched (for
  // all but the deepest the first is the node below), whether they are steps of a capture that
  // goes on, and what the next of them would find: c_material2 and the bound of their ply.
  struct Zbytek {
    std::vector<Dite> deti;
    std::vector<unsigned char> tahy;
    bool pokracuje = false;
    unsigned char material2 = 0;
    unsigned char y = 0, z = 0, m = 0;
  };
  std::vector<Zbytek> rozklad;

  // The record emptied for the node to be searched again from the start; its bound stays.
  void znovu() {
    deti.clear();
    rozvinuto = presne = false;
    y = z = m = 0;
    uzly = 0;
    rozdelit = false;
    rozklad.clear();
  }
};
// Searches the node of ply o.patro for side sh on this thread (pole as at the node), recording
// into o.
void zaznamenej(int sh, Odpoved& o);
// A root move's node (a first reply ply's, or one going on with the root's capture) from its
// record with this thread's bound, as if searched here: the triple, the bound stored, the
// nodes counted into uzly.
unsigned char prehraj_odpoved(const Odpoved& o, unsigned char* pp, unsigned char* mm);
// The exact score of a node whose children were searched apart, from their records as the
// node would fold them with no bound of its own; false when one of them reaches even that.
bool presne_skore(const Odpoved& o, unsigned& skore);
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
