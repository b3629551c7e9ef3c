// The record of a node searched on another thread than its parent, and its replay on the
// thread that owns the node's true bound.
#pragma once
#include <atomic>
#include <vector>

#include "engine/retez.h"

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

// A node of the task's search that stops to hand on its moves from tahy on, with the children
// it searched before them, at the top of what the task leaves (zaznam->rozklad); mez_deti is
// the bound of their ply.
void predej(std::vector<Odpoved::Dite>& deti, const unsigned char* tahy, bool pokracuje,
            unsigned mez_deti);
