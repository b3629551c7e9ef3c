// Input that is of its form but names something impossible (a bad position, a move the rules
// do not allow, a record that is no game): the tools' exit status 2, the page's message.
#pragma once
#include <stdexcept>

struct ChybaVstupu : std::runtime_error {
  using std::runtime_error::runtime_error;
};
