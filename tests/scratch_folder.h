// A folder of a test's own in the system's temporary folder: a name no other test or run can
// have (the tests run side by side), and removed with all it holds when the test ends, passed
// or failed. A folder a test left without its write or search bit is opened up first, so that
// what it holds can go too.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  // The folder's name starts with the prefix; empty path() if it could not be made.
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    if (path_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code walking, ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Each folder is opened up before the walk goes into it.
    for (fs::recursive_directory_iterator i(path_, walking), end; !walking && i != end;
         i.increment(walking)) {
      if (i->is_directory(ignored) && !i->is_symlink(ignored))
        fs::permissions(i->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
