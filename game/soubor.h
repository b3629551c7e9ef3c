// The saved game "TARVIK.DAT".
#pragma once

void zapis();
void cteni();
