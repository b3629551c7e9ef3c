// The game's globals for a command that reads or writes a saved game: every global as at
// program start, with a take-back record of the game's size, for the life of the object.
#pragma once

class HraVPameti {
 public:
  HraVPameti();
  ~HraVPameti();
  HraVPameti(const HraVPameti&) = delete;
  HraVPameti& operator=(const HraVPameti&) = delete;
};
