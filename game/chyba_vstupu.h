// Input that is of its form but names something impossible (a bad position, a move the rules
// do not allow, a record that is no game): the tools' exit status 2, the page's message.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

struct ChybaVstupu : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A piece of outside text for a message, in quotes: at most its first 40 bytes, then "..."
// and its length, every byte outside printable ASCII written \xNN, so that a huge or hostile
// token neither floods the message nor reaches the terminal as a control sequence.
std::string citace(std::string_view text);
// The whole message the same way: printable, and cut to a few lines' length.
std::string bezpecna_zprava(std::string_view zprava);
