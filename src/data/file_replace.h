#pragma once
// Replacing a file's whole content so that a failure never destroys the previous file.
#include <string>

namespace tessaly {

enum class FileReplaceResult {
  ok,
  cannotCreate,  // the target cannot be made: folder missing or closed, name refused, ...
  writeFailed,   // writing, syncing or renaming failed; the old file is unchanged
};

// Writes `bytes` to a temporary file in the target's folder, syncs it and renames it over
// `path`. An existing target keeps its permission bits (and owner, where allowed); a symbolic
// link is followed so that the file it names is replaced. On failure the temporary file is
// removed. A target that exists but is not a regular file is refused as cannotCreate.
FileReplaceResult replaceFile(const std::string& path, const std::string& bytes);

}  // namespace tessaly
