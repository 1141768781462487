#include "platform/common/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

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

namespace {

std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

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
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool DecodeBmp(const void* data, std::size_t size, Sheet& out) {
  if (data == nullptr || size == 0) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (rw == nullptr) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (loaded == nullptr) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return false;
  out.w = rgb->w;
  out.h = rgb->h;
  out.px.assign(std::size_t(rgb->w) * std::size_t(rgb->h), 0);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(rgb->pixels) +
                                               std::size_t(y) * std::size_t(rgb->pitch));
    for (int x = 0; x < rgb->w; ++x) out.px[std::size_t(y) * std::size_t(rgb->w) + x] = row[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  PrepareSheet(out);
  return true;
}

bool WriteScreenPng(const std::string& path, const std::uint16_t* pixels) {
  std::vector<unsigned char> rgb(std::size_t(kScreenWidth) * kScreenHeight * 3);
  for (std::size_t i = 0; i < std::size_t(kScreenWidth) * kScreenHeight; ++i) {
    const Rgb c = Unpack565(pixels[i]);
    rgb[i * 3] = static_cast<unsigned char>(c.r);
    rgb[i * 3 + 1] = static_cast<unsigned char>(c.g);
    rgb[i * 3 + 2] = static_cast<unsigned char>(c.b);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      rgb.data(), kScreenWidth, kScreenHeight, 24, kScreenWidth * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace gh
