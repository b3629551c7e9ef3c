// The speaker: a square wave at a frequency until it is turned off.
#pragma once

void sound(unsigned hz);
void nosound();
