// Files on disk as the core writes them: the game's own path texts made into the
// system's, and the safe replacement of a whole file (the settings file and the
// screenshot).
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace core {

// The path as the system takes it. A path the system gave (absolute, as the start
// directory and everything built on it are) stands exactly as it is: on Linux "\" is
// an ordinary character of a folder's name. Only the game's own relative texts, written
// with "\" between folders ("audio\st01.mp3"), have it turned into "/".
std::string SystemPath(const std::string& path);

// A file being replaced: content goes into a temporary file beside it that is renamed
// over it once complete, so that a save that fails half-way keeps the old file whole.
// Where the folder takes no new file but the file itself can be opened for writing,
// the content goes into the file in place instead.
struct Replacement {
  int fd = -1;
  std::string path;       // the file replaced
  std::string temporary;  // empty when writing in place
  mode_t mode = 0;        // the replaced file's permissions, or the umask's for a new one
  bool madeInPlace = false;  // the file did not exist and opening it in place made it
};

// Opens the way in; false (nothing opened, nothing changed) when neither a temporary
// file nor the file itself can be opened for writing.
bool BeginReplacement(const std::string& path, Replacement& replacement);

// Writes the whole content, syncs it to the disk and puts it in place; false when any
// of it failed, in which case a temporary file is removed and the old file stands (in
// place, the file holds what part of the content got written). Always closes.
bool FinishReplacement(Replacement& replacement, const void* content, std::size_t size);

// Closes without writing; the file stays as it was.
void AbandonReplacement(Replacement& replacement);

// For the tests, which may run as root, whom no folder refuses: while set, no
// temporary file can be made, as in a folder that takes no new file.
void RefuseTemporaryFiles(bool refuse);

}  // namespace core
