#include "platform/system.h"

std::string resource_path(const char* name) {
  std::error_code error;
  if (std::filesystem::exists(name, error)) return name;
  const std::filesystem::path folder = program_folder();
  // Without the "games/.." that a message naming the file would show.
  const std::filesystem::path installed = (folder / DAMA_DATA_FROM_BIN / name).lexically_normal();
  if (!folder.empty()) {
    for (const auto& place : {folder / name, installed})
      if (std::filesystem::exists(place, error)) return place.string();
  }
  if (const std::filesystem::path build = build_data_folder(); !build.empty())
    return (build / name).string();
  return folder.empty() ? name : installed.string();
}
