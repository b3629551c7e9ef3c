// The search's threads, kept from one depth and one search to the next: starting them anew
// for each depth would cost more than a small depth takes. Each runs the work it is handed,
// then parks in one idle loop until the next. Plain std::threads; nothing here knows the game.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Pracovnici {
 public:
  // na_zacatku runs once on each thread as it starts, before any work.
  explicit Pracovnici(std::function<void()> na_zacatku);
  ~Pracovnici();
  Pracovnici(const Pracovnici&) = delete;
  Pracovnici& operator=(const Pracovnici&) = delete;

  // Hands prace to n threads, starting those missing; how many took it, 0 when the system
  // gives none.
  int spust(int n, std::function<void()> prace);
  // Waits until every thread that took the work is done with it.
  void pockej();

 private:
  // What the threads share with the pool, owned by them all, so that a thread still at work
  // when the pool goes finds it there.
  struct Sdilene {
    std::mutex zamek;
    std::condition_variable prace_cv;
    std::atomic<unsigned> hotovo{0};  // counted up as the last thread ends its work (waits.h)
    std::function<void()> na_zacatku;
    std::function<void()> prace;
    unsigned long long kolo = 0;
    int volnych = 0;  // threads still to take this round's work
    int bezi = 0;     // threads at it
    bool konec = false;
  };

  static void smycka(std::shared_ptr<Sdilene> s);

  std::shared_ptr<Sdilene> s_ = std::make_shared<Sdilene>();
  std::vector<std::thread> vlakna_;
};
