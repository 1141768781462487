/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, writing low bytes
 * first whatever the machine's own byte order.
 */
#include "catalogue.h"

namespace assetgen {

std::vector<std::uint8_t> EncodeWav16Mono(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 255);
  };
  auto put16 = [&](unsigned v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
  };
  const unsigned dataBytes = unsigned(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts what follows this field: the other 36 header bytes and the samples.
  put32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(unsigned(rate));
  // Bytes per second, at two bytes per mono sample.
  put32(unsigned(rate) * 2);
  put16(2);
  put16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(dataBytes);
  for (std::int16_t s : samples) put16(std::uint16_t(s));
  return out;
}

}  // namespace assetgen
