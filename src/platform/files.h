// Files and folders as the game keeps them, the same on every system: names
// are UTF-8, contents are bytes (no line ends translated on the way), a read
// never waits on a pipe or swallows a device, and a write either lands whole
// or says why it did not. A file the game replaces is either the old one or
// the new one after a crash or a power cut, never a torn one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace gh {

// A path named in UTF-8, for std::filesystem and the streams.
std::filesystem::path PathFromUtf8(const std::string& utf8);
// The path in UTF-8, for messages and for handing on.
std::string Utf8FromPath(const std::filesystem::path& path);

// fopen for a UTF-8 name; the file is always opened in binary mode ("b" is
// added to `mode`), so "\n" stays one byte.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Opens `path` for writing from its start, made when missing, as a stream
// (binary). Only a regular file: a pipe, a device or a folder is refused
// (nullptr, `error` says why) without waiting and without being touched.
std::FILE* OpenFileForWriting(const std::string& path, std::string& error);

enum class FileRead {
  Read,
  Missing,       // nothing by that name
  NotRegular,    // a folder, a pipe, a device
  TooLarge,      // over the limit given
  Unreadable,    // there, but the system would not give its bytes
  DanglingLink,  // a symbolic link to a file that is not there
};

// How a regular file longer than the limit is read: refused as TooLarge, or
// read up to the limit.
enum class ReadLimit { WholeFile, FileStart };
// Reads up to `limit` bytes of the regular file `path` into `out` (one half
// of the platform layer for each system). For Unreadable, `error` says why.
FileRead ReadRegularFileUpTo(const std::string& path, std::size_t limit, ReadLimit kind,
                             std::string& out, std::string& error);

// Reads `path` into `out` when it is a regular file of at most `maxBytes`.
inline FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                                std::string& error) {
  return ReadRegularFileUpTo(path, maxBytes, ReadLimit::WholeFile, out, error);
}

// How a replaced file reaches the disk: flushed (the save, the settings),
// or left to the system (state files and screenshots).
enum class Durability { Flushed, Plain };

// Replaces the regular file `path` (or makes it) with `bytes`, never in
// place: the bytes go to a new file beside it with a name no other file has
// ("<name>.tmp.XXXXXX", made only if nothing is there, never through a link),
// and only once every byte and the close succeeded is it renamed over the
// target; Flushed also flushes the file before and its folder after the
// rename. A symbolic link is followed: the file it names is replaced in its
// own folder, and the link stays. Refused with the reason, the target
// untouched: a target that is not a regular file, a link to nothing. A
// failure removes the temporary file and nothing else.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability,
                 std::string& error);

// A state file or a screenshot: replaced whole, or left as it was.
inline bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  return ReplaceWholeFile(path, bytes, Durability::Plain, error);
}

// The save and the settings: a failed write or a power cut leaves the old
// file or the new one, never a torn or empty one.
inline bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
  return ReplaceWholeFile(path, bytes, Durability::Flushed, error);
}

// Removes the temporary files of ReplaceWholeFile(path) that a killed run left
// beside the file `path` names (regular files of that exact name pattern;
// never a link, never anything else). For the one copy of the game that
// holds the folder.
void RemoveStaleTemporaries(const std::string& path);

// The file a write of `path` replaces: `path`, or the file its link names.
// Empty, with the reason, for a link to nothing.
std::string WriteTarget(const std::string& path, std::string& error);

// True when nothing is at `path` or it is a regular file (through links).
bool IsRegularOrMissing(const std::string& path);

// Creates the folder when missing (each new folder flushed into its parent)
// and checks that files can be made in it. On failure returns false with the
// reason.
bool PrepareWritableFolder(const std::string& dir, std::string& problem);

// One copy of the game at a time in a folder: an exclusive lock on a lock
// file there ("gloamhold.lock"), held while this lives and let go by the
// system when the process ends however it ends. The file itself stays.
class FolderLock {
 public:
  enum class Taken { Held, HeldByAnother, Failed };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // Takes the lock of folder `dir` ("" the working folder) without waiting.
  // Failed, with `error`, when the lock file cannot be made or locked.
  Taken Take(const std::string& dir, std::string& error);
  bool held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // a file descriptor, or a Windows HANDLE
};
constexpr const char* kFolderLockName = "gloamhold.lock";

}  // namespace gh
