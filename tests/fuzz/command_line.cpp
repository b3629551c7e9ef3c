// Any command line of dama-engine: the input's first line is the arguments, separated by
// blanks, the rest its standard input (positions for search --batch). Whatever it is, the tool
// ends with status 0, or 2 for a command line or position it refuses; never with a crash.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/targets.h"

int dama_engine_main(int argc, char** argv);  // the tool's main, renamed for the target

namespace {

// Commands that take no outside data but run for seconds, and depths beyond a few plies, are
// left alone: they would only make the fuzzer slow. A search is among them at any depth: its
// captures are followed to their end, so a crowd of kings can keep one search going for hours
// (the positions themselves are the position target's). A number counts by its value, however
// many signs and leading zeros it is written with.
bool runs_long(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (args[0] == "bench" || args[0] == "selfplay" || args[0] == "search") return true;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return std::any_of(args.begin(), args.end(), [&digit](const std::string& a) {
    std::string_view cislo(a);
    while (!cislo.empty() && (cislo[0] == '+' || cislo[0] == '-' || cislo[0] == '0')) cislo.remove_prefix(1);
    return !cislo.empty() && std::all_of(cislo.begin(), cislo.end(), digit) &&
           (cislo.size() > 1 || cislo[0] > '3');
  });
}

// dat writes its saved game wherever -o names, which could be any file of the machine; without
// -o it writes into the scratch folder's own data folder.
bool writes_anywhere(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "dat" && std::find(args.begin(), args.end(), "-o") != args.end();
}

// Standard error goes away while the tool runs when the fuzzer says so.
int run(std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("dama-engine")};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fuzz::QuietStderr quiet;
  return dama_engine_main(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

void fuzz::command_line(const uint8_t* data, size_t size) {
  work_in_scratch_folder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end_of_line = std::min(input.find('\n'), input.size());
  std::vector<std::string> args;
  for (size_t at = 0; at < end_of_line;) {
    const size_t blank = std::min(input.find(' ', at), end_of_line);
    // An argument of a real command line ends at its first NUL.
    const std::string_view arg = input.substr(at, blank - at);
    if (blank > at) args.emplace_back(arg.substr(0, arg.find('\0')));
    at = blank + 1;
  }
  if (runs_long(args) || writes_anywhere(args)) return;
  const std::string_view rest = end_of_line < size ? input.substr(end_of_line + 1) : std::string_view();
  write_file("stdin", reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
  if (!std::freopen("stdin", "r", stdin)) fault("command_line", "cannot open the standard input");
  std::cin.clear();
  fresh_program();
  const int status = run(args);
  if (status != 0 && status != 2) fault("command_line", "exit status " + std::to_string(status));
}
