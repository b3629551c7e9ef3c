// What the search asks of the program around it. The game shows the search on the screen,
// turns the hourglass, runs the tournament clock and listens to the keys; with the hooks as
// they start the search does none of that and runs alone.
#pragma once

struct Hooky {
  void (*hloubka)(unsigned char obtiz);  // a depth of that counter begins; waiting keys are dropped
  void (*zkoumany_tah)(int od, int ka);  // the root move od-ka is about to be searched
  void (*presypaci_hodiny)();  // the hourglass's next picture, about once a second
  void (*sekunda)();           // a second of the tournament clock has passed
  bool (*zastavit)();          // a key or a quit request ends the search
  void (*prubeh)();            // at every node of the upper plies: the program around may take
                               // its turn (the game's give_turn keeps the time between turns)
};

extern Hooky hooky;

void hooky_na_zacatek();  // the hooks of a search that runs alone
