// Files and folders as the game keeps them, the same on every system: names
// are UTF-8, contents are bytes (no line ends translated on the way), and a
// file the game replaces is either the old one or the new one after a crash
// or a power cut, never a torn one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace gh {

// A path named in UTF-8, for std::filesystem and the streams.
std::filesystem::path PathFromUtf8(const std::string& utf8);
// The path in UTF-8, for messages and for handing on.
std::string Utf8FromPath(const std::filesystem::path& path);

// fopen for a UTF-8 name; the file is always opened in binary mode ("b" is
// added to `mode`), so "\n" stays one byte.
std::FILE* OpenFile(const std::string& path, const char* mode);

enum class SmallFileRead { Missing, NotAFile, Read };
// Reads at most `maxBytes` of a regular file. Anything else under the name (a
// folder, a pipe that would block start-up) is NotAFile and is not read.
SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes,
                            std::vector<std::uint8_t>& out);

// Writes `bytes` to a file beside `path`, makes it reach the disk, then puts
// it in place of `path` in one step and makes that step reach the disk too. On
// failure `path` is left as it was (no half-written file is left beside it)
// and false is returned.
bool ReplaceFileDurably(const std::string& path, const std::uint8_t* bytes, std::size_t size);

// Creates the folder when missing and checks that files can be made in it.
// On failure returns false with the reason.
bool PrepareWritableFolder(const std::string& dir, std::string& problem);

}  // namespace gh
