// Windows speaks UTF-16 in its wide API; the game speaks UTF-8 everywhere.
#pragma once

#include <string>

namespace gh {

// Bytes that are not UTF-8 become U+FFFD, so a bad name fails to open instead
// of opening another file.
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

}  // namespace gh
