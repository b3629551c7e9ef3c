// The board on screen: frame, squares, labels.
#pragma once

void sachovnice();
void policko(int x, int y);
void tisk();
void oznac();
