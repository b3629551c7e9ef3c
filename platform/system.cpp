#include "platform/system.h"

#include <filesystem>

std::string resource_path(const char* name) {
  std::error_code error;
  if (std::filesystem::exists(name, error)) return name;
  if (const std::filesystem::path folder = program_folder(); !folder.empty()) {
    // Without the "bin/.." that a message naming the file would show.
    for (const auto& place : {folder / name, (folder / DAMA_DATA_FROM_BIN / name).lexically_normal()})
      if (std::filesystem::exists(place, error)) return place.string();
  }
  return (std::filesystem::path(DAMA_DATA_DIR) / name).string();
}
