// Files and folders as the game keeps them, the same on every system: names
// are UTF-8, contents are bytes (no line ends translated on the way), a read
// never waits on a pipe or swallows a device, and a write either lands whole
// or says why it did not. A file the game replaces is either the old one or
// the new one after a crash or a power cut, never a torn one.
#pragma once

#include <cstddef>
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

enum class FileRead {
  Read,
  Missing,     // nothing by that name
  NotRegular,  // a folder, a pipe, a device
  TooLarge,    // over the limit given
  Unreadable,  // there, but the system would not give its bytes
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

// Reads at most the first `bytes` bytes of a regular file (a longer one is
// not TooLarge).
inline FileRead ReadFileStart(const std::string& path, std::size_t bytes, std::string& out,
                              std::string& error) {
  return ReadRegularFileUpTo(path, bytes, ReadLimit::FileStart, out, error);
}

// Writes `bytes` as the whole of `path`, checking every write and the close.
// A file that could not be written whole is removed. False with the reason.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Replaces `path` by a file holding `bytes`: written beside it as
// "<path>.tmp", flushed to the disk, put in its place in one step, and that
// step flushed too. A failed write or a power cut leaves the old file or the
// new one, never a torn or empty one. False with the reason; the old file is
// then untouched and no temporary file is left.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error);

// Creates the folder when missing and checks that files can be made in it.
// On failure returns false with the reason.
bool PrepareWritableFolder(const std::string& dir, std::string& problem);

}  // namespace gh
