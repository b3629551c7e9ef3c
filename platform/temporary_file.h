// The names of replace_file's temporary files, which both systems share: "<file>.<writer's
// process id>.<six letters>", beside the file, so that the next replacement can tell one a
// killed writer left from a running writer's.
#pragma once
#include <filesystem>

// The temporary file's name but for its six letters, for this process.
std::filesystem::path temporary_prefix(const std::filesystem::path& file);
// Removes the file's temporary files whose writer no longer runs, when they are regular files
// of this user's; anything else of a like name stays.
void remove_stale_temporaries(const std::filesystem::path& file);
// A regular file, not a link, of the user running the program. Each system's own.
bool own_regular_file(const std::filesystem::path& file);
