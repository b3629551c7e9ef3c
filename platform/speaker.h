// The speaker: a square wave at a frequency until it is turned off.
#pragma once

void sound(unsigned hz);  // a tone sounding is replaced; 0 is silence
void nosound();
