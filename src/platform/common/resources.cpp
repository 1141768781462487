/*
 * Looks up bitmaps and sounds in a table linked into the program, and judges WAVE bytes. A lookup
 * scans the table and hands out pointers into the embedded bytes, not copies; decoded sheets are
 * then kept in a map, so a later request for the same id skips both scan and decoding. The two
 * WAVE checks use neither table nor map: one asks for a usable structure, the other also for a
 * playable format and length.
 */
#include "platform/common/resources.h"

#include <algorithm>
#include <cstring>

#include "platform/common/bmp.h"
#include "platform/common/little_endian.h"
#include "platform/common/wave_chunks.h"

// Written by the asset generator into the game library.
struct GhResource {
  std::int32_t id;
  std::int32_t type;
  const unsigned char* data;
  std::uint64_t size;
};
extern "C" const GhResource gh_resource_table[];  // type 0 = bitmap, 1 = WAVE; ends with id 0

namespace gh {

// The first entry matching both id and type wins. `out` is left untouched on failure, and success
// can still mean null data, so callers must check the pointer.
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
  if (!IsRiffWave(data, size)) return false;
  bool format = false, samples = false, broken = false;
  ForEachWaveChunk(data, size, [&](const WaveChunk& chunk) {
    // `present` must reach 16 because the reads below go up to byte 15 of the body. Format and
    // data may come in either order here, unlike in WaveFileProblem.
    if (chunk.Is("fmt ")) {
      // No channels, rate or sample size: nothing a decoder could play.
      broken = chunk.length < 16 || chunk.present < 16 || Le16(chunk.body + 2) == 0 ||
               Le32(chunk.body + 4) == 0 || Le16(chunk.body + 14) == 0;
      format = true;
    } else if (chunk.Is("data")) {
      samples = true;
    }
    return !broken;
  });
  return !broken && format && samples;
}

namespace {

constexpr std::uint16_t kWavePcm = 1;
constexpr std::uint16_t kWaveFloat = 3;
constexpr std::uint16_t kWaveExtensible = 0xFFFE;
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 192000;

// Needs `length` readable bytes at `fmt`, at least 16; the caller checks this before the data
// chunk leads here.
std::string FormatProblem(const unsigned char* fmt, std::uint32_t length) {
  std::uint16_t tag = Le16(fmt);
  const std::uint16_t channels = Le16(fmt + 2);
  const std::uint32_t rate = Le32(fmt + 4);
  const std::uint16_t blockAlign = Le16(fmt + 12);
  const std::uint16_t bits = Le16(fmt + 14);
  // The extensible header names the real format in its sub-format.
  if (tag == kWaveExtensible) tag = length >= 40 ? Le16(fmt + 24) : 0;
  // An extensible header under 40 bytes has tag 0 by now, which matches neither case and is
  // refused.
  const bool integer = tag == kWavePcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool real = tag == kWaveFloat && bits == 32;
  if (!integer && !real)
    return "format " + std::to_string(tag) + " with " + std::to_string(bits) +
           "-bit samples; only 8- to 32-bit PCM or 32-bit float is played";
  if (channels < 1 || channels > 2)
    return std::to_string(channels) + " channels; only mono or stereo is played";
  if (rate < kLowestRate || rate > kHighestRate)
    return std::to_string(rate) + " Hz; only " + std::to_string(kLowestRate) + " to " +
           std::to_string(kHighestRate) + " Hz is played";
  // 16-bit stereo needs 2 * (16 / 8) = 4. Passing also proves the frame size nonzero, so the
  // caller can divide by it.
  if (blockAlign != channels * (bits / 8)) return "a frame size that does not fit its samples";
  return "";
}

}  // namespace

std::string WaveFileProblem(const unsigned char* data, std::size_t size) {
  if (!IsRiffWave(data, size)) return "not a WAV file";
  const unsigned char* fmt = nullptr;
  std::uint32_t fmtLength = 0;
  std::size_t samples = 0;
  std::uint32_t rate = 0;  // of the format the sound is in, not of any later one
  bool sawData = false;
  std::string problem;
  ForEachWaveChunk(data, size, [&](const WaveChunk& chunk) {
    if (chunk.Is("fmt ")) {
      if (chunk.length < 16 || chunk.present < chunk.length) problem = "a format chunk cut short";
      fmt = chunk.body;
      fmtLength = chunk.length;
    } else if (chunk.Is("data") && !sawData) {
      sawData = true;
      problem = fmt == nullptr ? "sound before its format" : FormatProblem(fmt, fmtLength);
      if (problem.empty()) {
        // Counts whole frames: 176400 bytes at 4 bytes a frame give 44100, one second at 44100 Hz.
        samples = chunk.present / Le16(fmt + 12);
        rate = Le32(fmt + 4);
      }
    }
    return problem.empty();
  });
  if (!problem.empty()) return problem;
  if (fmt == nullptr) return "no format chunk";
  if (!sawData) return "no sound in it (no data chunk)";
  if (samples == 0) return "no sound in it (an empty data chunk)";
  // `rate` is nonzero here, since a nonzero `samples` means the format passed.
  if (samples / rate > std::size_t(kMaxSoundFileMinutes) * 60)
    return "longer than " + std::to_string(kMaxSoundFileMinutes) + " minutes";
  return "";
}

const Sheet* DecodedSheets::Find(int id) {
  if (const auto known = sheets_.find(id); known != sheets_.end()) return &known->second;
  ResourceBytes bytes;
  if (!FindResource(id, ResourceType::Bitmap, bytes)) return nullptr;
  Sheet& sheet = sheets_[id];
  // A failed decode leaves an empty sheet in the map, so it is not tried again. Map entries never
  // move, so returned pointers outlive later insertions.
  if (!DecodeBmp(bytes.data, bytes.size, sheet)) sheet = Sheet{};
  return &sheet;
}

}  // namespace gh
