// Both systems: the links are followed by the system's own look at each one, so that a link
// in a linked folder, or ".." after one, ends where the system's own open would.
#include <system_error>

#include "platform/os.h"

LinkEnd link_end(const std::filesystem::path& name) {
  namespace fs = std::filesystem;
  LinkEnd end;
  fs::path at = name;
  // As many links as the system itself follows in one name before it calls it a loop.
  for (int links = 0; links <= 40; ++links) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(at, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      end.error = error == std::errc::too_many_symbolic_link_levels
                      ? "is a link loop"
                      : "cannot be looked at: " + error.message();
      return end;
    }
    if (status.type() == fs::file_type::symlink) {
      const fs::path text = fs::read_symlink(at, error);
      if (error) {
        end.error = "cannot be looked at: " + error.message();
        return end;
      }
      end.through_link = true;
      // Joined, not resolved: the system reads the folder part, links and ".." alike, when
      // the next look is made.
      at = text.is_absolute() ? text : at.parent_path() / text;
      continue;
    }
    if (!end.through_link) {
      end.file = name;
      return end;
    }
    // The end, there or to be made, as the system finds it: a missing one in its folder.
    const bool there = status.type() != fs::file_type::not_found;
    fs::path looked = at;
    if (!there) looked = at.has_parent_path() ? at.parent_path() : fs::path(".");
    const fs::path found = fs::canonical(looked, error);
    if (error) {
      end.error = error == std::errc::too_many_symbolic_link_levels
                      ? "is a link loop"
                      : "leads into a folder that cannot be had: " + error.message();
      return end;
    }
    end.file = there ? found : found / at.filename();
    return end;
  }
  end.error = "is a link loop";
  return end;
}
