#pragma once
// Replacing a file's whole content so that a failure never destroys the previous file.
#include <string>

namespace tessaly {

enum class FileReplaceResult {
  ok,
  cannotCreate,  // the target cannot be made: folder missing or closed, name refused, a file the
                 // user may not write, a link that must not be followed, ...
  writeFailed,   // writing, syncing or renaming failed; the old file is unchanged
  interrupted,   // a signal to end the program came meanwhile; the old file is unchanged
};

// Writes `bytes` to a temporary file in the target's folder, made 0600 so that nobody else can
// open it meanwhile, gives it the target's permission bits (and owner, where allowed; a new
// file's are those of the creation mask), syncs it and renames it over `path`. A symbolic
// link is followed so that the file it names is replaced, but only where the kernel's
// protected-symlinks rule would follow it: in a sticky folder that anyone may write to, the link
// must belong to the user or to the folder's owner. A file the user may not write (root
// included, when no write bit is set at all) is refused as cannotCreate, and so is a target that
// is neither a regular file nor a character device; a character device (/dev/null, a printer
// port) is written directly.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT are held while the temporary file exists, so that none
// can leave it behind; one that came meanwhile abandons the replacement (interrupted) and is
// delivered on return. On every failure the temporary file is removed.
FileReplaceResult replaceFile(const std::string& path, const std::string& bytes);

// Makes path as a new file holding `bytes`, never over one that exists (EEXIST then). 0 when
// done, else the errno of the failure; a file left half written is removed.
int createFile(const std::string& path, const std::string& bytes);

// For tests: called once the temporary file is written, before it is given the target's mode
// and replaces the target, with the signals held. Null (the default) for none.
void setReplacePause(void (*pause)());

}  // namespace tessaly
