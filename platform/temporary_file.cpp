#include "platform/temporary_file.h"

#include <optional>

#include "platform/os.h"

namespace {

using Text = std::filesystem::path::string_type;

Text native(const std::string& ascii) { return std::filesystem::path(ascii).native(); }

// The writer's id in a temporary file's name of the file, or nothing for any other name.
std::optional<int> writer_of(const Text& file, const Text& name) {
  const size_t from = file.size() + 1;
  if (name.size() < from + 8 || name.compare(0, file.size(), file) != 0 ||
      name[file.size()] != '.' || name[name.size() - 7] != '.')
    return std::nullopt;
  const size_t digits = name.size() - 7 - from;
  if (digits == 0 || digits > 9) return std::nullopt;
  int writer = 0;
  for (size_t i = from; i < from + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    writer = 10 * writer + (name[i] - '0');
  }
  for (size_t i = name.size() - 6; i < name.size(); ++i) {
    const auto c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return std::nullopt;
  }
  return writer;
}

}  // namespace

std::filesystem::path temporary_prefix(const std::filesystem::path& file) {
  std::string id(1, '.');
  id += std::to_string(process_id());
  id += '.';
  return file.parent_path() / (file.filename().native() + native(id));
}

void remove_stale_temporaries(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code error;
  for (std::filesystem::directory_iterator i(folder, error), end; !error && i != end;
       i.increment(error)) {
    const std::optional<int> writer =
        writer_of(file.filename().native(), i->path().filename().native());
    if (!writer || process_runs(*writer) || !own_regular_file(i->path())) continue;
    std::filesystem::remove(i->path(), error);
    error.clear();
  }
}
