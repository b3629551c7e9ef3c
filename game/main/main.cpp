#include "game/ddama.h"
#include "platform/system.h"

int main() { return platform_run(dama_main); }
