// Switches for the tests alone, which drive the parallel search down the paths that the
// timing of a real search takes only now and then. Neither changes a result.
#pragma once

// Every task of a depth's first split hands on its moves after its first child, as a task
// does when a thread has nothing left to take.
void rozdelovat_vzdy(bool ano);
// The threads work first for the root move awaited from a depth's start, as they do once the
// time is up.
void spechat_vzdy(bool ano);
