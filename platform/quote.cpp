#include "platform/quote.h"

#include <cstdio>

std::string printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", c);
    out += code;
  }
  return out;
}

std::string quoted_token(std::string_view text) {
  constexpr size_t kMost = 40;
  // Built by appends: GCC 12 warns falsely (-Wrestrict) on a literal + a returned string.
  std::string out(1, '"');
  out += printable(text.substr(0, kMost));
  if (text.size() <= kMost) return out + '"';
  out += "...\" (";
  out += std::to_string(text.size());
  return out + " bytes)";
}

std::string quoted_path(const std::filesystem::path& path) {
  constexpr size_t kFolderRoom = 60;
  const std::string name = printable(path.filename().string());
  std::string folder =
      path.has_filename() ? printable(path.parent_path().string()) : printable(path.string());
  if (folder.size() > kFolderRoom) {
    // Cut at a separator where there is one in the part kept, so that whole folders show.
    size_t from = folder.size() - kFolderRoom;
    const size_t separator = folder.find_first_of("/\\", from);
    if (separator != std::string::npos) from = separator;
    folder.replace(0, from, "...");
  }
  std::string out(1, '"');
  out += folder;
  if (path.has_filename()) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
      out += static_cast<char>(std::filesystem::path::preferred_separator);
    out += name;
  }
  return out + '"';
}
