// The two game clocks of a tournament game.
#pragma once

void casovy_limit();  // one second off the clock of the side to move
