// The threads of one search. The program's thread drives it and alone calls the hooks; the
// other threads search root moves and stop when the program's thread raises their flag.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/odpoved.h"
#include "engine/retez.h"

// How many threads a search may use (at least 1, the program's thread alone, as at start).
void nastav_vlakna(int n);
int vlakna();
int vsechna_jadra();  // the processor's threads, at least 1
// The sizes the last depth's nodes took forgotten, as at program start and when a thought
// begins (a new game's too).
void vlakna_na_zacatek();

// One depth's root moves searched on vlakna() threads of their own, for the program's thread
// to commit in order, with the scores and node counts of one thread. docs/search.md follows a
// depth through it; the members are defined by what a change to them may touch: the split tree
// in strom.cpp, the bounds in meze.cpp (both need the reference stage), the scheduling, free to
// tune, in rozvrh.cpp.
class KorenoveTahy {
 public:
  // dej the root moves, hloubka the depth counter of the first reply; sh the replying side, or
  // when pokracuji (the root moves are steps of a capture that goes on) the side capturing.
  KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka, bool pokracuji);
  ~KorenoveTahy();  // stops the threads and waits for them
  bool bezi() const { return bezi_; }  // false when no thread could be started
  KorenoveTahy(const KorenoveTahy&) = delete;
  KorenoveTahy& operator=(const KorenoveTahy&) = delete;

  // Root move i (in list order, after every move before it) replayed on this thread: waits
  // for it, hearing the keys, turning the hourglass and running the clock meanwhile. Once
  // spechat says the time runs out, the end of a root move may be the depth's: the threads
  // then work first for the one awaited.
  unsigned char vysledek(int i, unsigned char* pp, unsigned char* mm,
                         const std::function<bool()>& spechat);

 private:
  enum Stav : char { CEKA, BEZI, HOTOVO, VYNECHAN };
  using Hodiny = std::chrono::steady_clock;
  // A node of the split tree: a root move's reply or a node below a split one.
  struct Vetev {
    Odpoved* o;
    int rodic = -1;  // the split node above, -1 for a reply to a root move
    int index = 0;   // the root move, or the child of rodic it is
    int koren = 0;   // the root move it lies under
    int sh = 0;      // the side to move
    int prvni = 0, pocet = 0;  // a split node's children, which follow one another
    std::vector<unsigned char> tahy;  // the moves from the root to the node
    unsigned char material2 = 0;      // c_material2 as the node finds it
    Stav stav = CEKA;  // a node searched whole: its search's state
    Hodiny::time_point zacatek;  // when its search began
    bool odlozen = false;  // stopped under way to make room, to be searched again (uvolni)
    bool presne = false;  // its exact score is known, in skore
    // Found done (hotova), which a node never stops being: the scans of the work, many a
    // task, need not walk its subtree again.
    mutable bool hotova = false;
    unsigned skore = 0;
  };

  void pridej(Vetev&& v);  // a node at the end of vetve_, with its flag
  // The replies' nodes split, and some below them, as the scheduling chooses (rozvrh.cpp).
  void rozdel_strom();
  // The nodes each node of the depth took, for the next depth's rozdel_strom.
  void zapamatuj_velikosti();
  // Waits under z on the program's thread until root move i is done, hearing the keys,
  // turning the hourglass and running the clock meanwhile.
  void pockej_na(int i, std::unique_lock<std::mutex>& z, const std::function<bool()>& spechat);
  // The node's children searched apart, when it searches any.
  void rozdel(int v);
  // The node's children from the moves dej (n pairs) after it, with the bound mez, or cutting
  // nothing, and c_material2 as they find it.
  void pridej_deti(int v, const unsigned char* dej, int n, bool pokracuje,
                   std::optional<unsigned> mez, unsigned char material2);
  // under zamek_: a task that stopped to hand on the moves it had not reached, split into
  // them, which take its place in poradi_
  void rozdel_zbytek(int v);
  // under zamek_: the tasks under way since before DLOUHY_UKOL, of root move koren or of every
  // one from it on, asked to hand on the moves they have not reached
  void pozadej_rozdeleni(Hodiny::time_point ted, int koren, bool dalsich);
  // under zamek_, every thread busy in haste: the long tasks of root move i hand on their
  // moves while threads work for later ones, and those of later ones while i's wait
  void pospichej(int i, Hodiny::time_point ted);
  bool pracuji_pozdeji(int i) const;  // under zamek_: a thread works for a root move after i
  static bool delitelny(const Vetev& x);  // a task that can hand on its moves
  void prace();
  // The first node that may be searched, marked as under way, under zamek_: its index, or
  // CEKEJ when those left wait for others, or NIC when none is left.
  static constexpr int CEKEJ = -1, NIC = -2;
  int dalsi_ukol();
  // under zamek_: the node dalsi_ukol takes of those under root move koren, or of all for -1
  int vyber_ukol(int koren);
  // under zamek_: the brothers before it, whose scores bound it, are done (the steps of a
  // capture that goes on have no bound)
  bool bratri_hotovi(int v) const;
  // under zamek_: the split node's first child, or the children it searched itself, are done
  bool prvni_hotov(int r) const;
  // under zamek_: a thread busy with a later root move stops for each task of the first root
  // move not yet replayed that is ready and that the volnych idle threads leave
  void uvolni(int volnych);
  void po_odlozeni(int v);        // under zamek_: a node stopped to make room waits again
  void proved(const Vetev& x, const std::atomic<bool>& zrusen);
  void po_ukolu(int v);           // under zamek_
  bool hotova(int v) const;       // under zamek_: nothing the node needs is under way or waits
  bool potrebna(int v) const;     // under zamek_: no node above it cuts before it
  int nejistota(int v) const;     // under zamek_: how many bounds on its way are not yet true
  // under zamek_: the tightest the root's bound can get for root move i, false when any is
  // possible yet
  bool nejtesnejsi_mez(int i, unsigned& mez) const;
  // under zamek_: no child of the reply r before its child j can cut it, whatever the bound
  bool neorezou(int r, int j) const;
  // under zamek_: of the exact scores of the children before v's ancestor under a root reply,
  // the one that cuts most; false when there is none
  bool hrozba_rezu(int v, unsigned& hrozba) const;
  void zastav();                  // under zamek_
  void zrus(int v);               // under zamek_: the nodes searched under v stop
  void vyhodnot_rodice(int v);    // under zamek_: what an exact score of v tells its parent
  void zkrat(int v);              // under zamek_: v cuts at a child whose score reaches its bound
  void zpresni_koreny(int od, unsigned mez);  // under zamek_: the root's best reaches mez

  plocha koren_;
  unsigned char hloubka_;
  int patro_;  // the first reply's ply
  std::vector<Odpoved> odpovedi_;  // the root moves' replies
  std::vector<Vetev> vetve_;  // grows under zamek_ while the threads work
  std::vector<int> poradi_;  // the nodes searched whole, in the order of the tree
  int puvodnich_ = 0;        // the nodes of the depth's own split, before any task handed on
  // One flag a node, which its search tests: raised when the search stops, or when the node
  // turns out not to be needed.
  std::deque<std::atomic<bool>> zrusen_;  // where the searches find them, however many
  bool zastavit_ = false;
  int potvrzeno_ = 0;  // root moves the program's thread has replayed
  int necinnych_ = 0;  // threads waiting for work
  int bezicich_ = 0;   // tasks under way
  bool spech_ = false;  // in haste, as the time runs out: the root move awaited goes first
  unsigned long long novych_ = 0;  // times tasks were added or put back to wait
  std::mutex zamek_;
  std::atomic<unsigned> zmena_{0};  // counted up as a task ends, for the program's thread (waits.h)
  std::condition_variable volno_;  // for threads with nothing to do: tasks added, or none runs
  bool bezi_ = false;  // the threads took the work
};
