// Outside text in a line for the user: every byte outside printable ASCII written \xNN, so that
// no name or value reaches a terminal as a control sequence, and long text kept to a line.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

std::string printable(std::string_view text);
// A token in quotes: at most its first 40 bytes, then "..." and its length in bytes.
std::string quoted_token(std::string_view text);
// A path in quotes, whole; a folder part longer than a line's room gives way from its start to
// "...", so that the file's own name and the folders nearest it are always there.
std::string quoted_path(const std::filesystem::path& path);
