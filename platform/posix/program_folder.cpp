/*
 * Resolves /proc/self/exe to find the folder; the error_code overload reports failure without
 * throwing.
 */
#include <filesystem>

#include "platform/os.h"

std::filesystem::path program_folder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}
