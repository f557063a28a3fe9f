// Writing a whole file so that a failure never costs the file it was to replace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace delver {

// Writes `contents` to `path` through a temporary file beside it, which takes the file's place
// only once every byte has been written and synced. On any failure the earlier file keeps its
// bytes, no temporary file stays behind, and the system's reason is returned ("No space left on
// device"); nothing on success.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view contents);

}  // namespace delver
