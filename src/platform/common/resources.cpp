/*
 * Finds bitmaps and sounds in the table linked into the game, checks WAVE data, reads files and
 * decodes sheets on demand. Lookups scan the table up to the entry with id 0 and hand out pointers
 * into it, copying nothing. DecodedSheets keeps what it decodes in sheets_, so a repeated request
 * skips both the search and the decoding.
 */
#include "platform/common/resources.h"

#include <cstdio>
#include <cstring>

#include "platform/common/bmp.h"
#include "platform/common/little_endian.h"
#include "platform/files.h"

// Written by the asset generator into the game library.
struct GhResource {
  std::int32_t id;
  std::int32_t type;
  const unsigned char* data;
  std::uint64_t size;
};
extern "C" const GhResource gh_resource_table[];  // type 0 = bitmap, 1 = WAVE; ends with id 0

namespace gh {

bool FindResource(int id, ResourceType type, ResourceBytes& out) {
  if (id == 0) return false;
  for (const GhResource* r = gh_resource_table; r->id != 0; ++r) {
    if (r->id == id && r->type == int(type)) {
      out.data = r->data;
      out.size = std::size_t(r->size);
      return true;
    }
  }
  return false;
}

std::vector<int> SoundsMadeAtRunTime() {
  std::vector<int> ids;
  for (const GhResource* r = gh_resource_table; r->id != 0; ++r)
    if (r->type == int(ResourceType::Wave) && r->data == nullptr) ids.push_back(r->id);
  return ids;
}

bool IsWaveData(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  bool format = false, samples = false;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const std::uint32_t length = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || pos + 8 + 16 > size) return false;
      const std::uint16_t channels = Le16(chunk + 10);
      const std::uint32_t rate = Le32(chunk + 12);
      const std::uint16_t bits = Le16(chunk + 22);
      if (channels == 0 || rate == 0 || bits == 0) return false;
      format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = true;
    }
    // An odd-length chunk is followed by a pad byte that its length does not count: a 5-byte chunk
    // moves pos by 8 + 5 + 1 = 14.
    pos += 8 + std::size_t(length) + (length & 1);
  }
  return format && samples;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
  std::FILE* f = OpenFile(path, "r");
  if (f == nullptr) return false;
  out.clear();
  unsigned char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

const Sheet* DecodedSheets::Find(int id) {
  if (const auto known = sheets_.find(id); known != sheets_.end()) return &known->second;
  ResourceBytes bytes;
  if (!FindResource(id, ResourceType::Bitmap, bytes)) return nullptr;
  Sheet& sheet = sheets_[id];
  // The entry stays in the map even when decoding fails, so bad bytes are not decoded again. Map
  // nodes do not move, so pointers returned earlier survive later insertions.
  if (!DecodeBmp(bytes.data, bytes.size, sheet)) sheet = Sheet{};
  return &sheet;
}

}  // namespace gh
