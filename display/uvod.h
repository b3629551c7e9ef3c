// The intro and the farewell box.
#pragma once

void uvod();
void crub();
void pismo(int x, int y);
void konec_tisk();
