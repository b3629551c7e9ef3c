// The random generator of the opening choice: values 0..32767, seeded from the time of day.
#pragma once
#include <optional>

int nahodne();      // the next value, 0..32767
void zamichej();    // seeds from the time of day, or from the fixed seed when one is set
// Tests fix the seed so that every seeding starts the same sequence; nullopt goes back to the
// time of day.
void pevne_semeno(std::optional<unsigned> semeno);
