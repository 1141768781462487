// Measures the game's sound mix: renders a session's mix offline, exactly as
// the window plays it (the same mixer, every sound the game starts, at the
// frame it starts), or reads a recording of the device's output, and prints
// its peak, its loudness and how many samples reached full scale.
//
//   gloamhold_mix [--mission Q] [--seed S] [--frames N] [--volume V]
//                 [--script FILE] [--bare] [--wav FILE]
//   gloamhold_mix --raw FILE
//
// With --mission the autopilot fights that battle (mission 4 by default);
// --mission -1 stays on the menus, where --script may walk. --bare sums the
// sounds without the limiter or the mix level, clipped as a plain mixer does.
// --raw reads 16-bit little-endian stereo, as SDL's disk audio driver
// (SDL_AUDIODRIVER=disk) writes it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "platform/common/little_endian.h"
#include "platform/common/mixer.h"
#include "platform/common/resources.h"
#include "platform/files.h"

namespace {

// Far more than any script or recorded mix this reads.
constexpr std::size_t kMostBytes = std::size_t(1) << 30;

int Usage() {
  std::fputs(
      "usage: gloamhold_mix [--mission Q] [--seed S] [--frames N] [--volume V] [--script FILE]\n"
      "                     [--bare] [--wav FILE]\n"
      "       gloamhold_mix --raw FILE\n",
      stderr);
  return 2;
}

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool WriteWave(const std::string& path, const std::vector<std::int16_t>& stereo) {
  std::vector<unsigned char> bytes;
  const auto dataSize = std::uint32_t(2 * stereo.size());
  for (char c : std::string("RIFF")) bytes.push_back(static_cast<unsigned char>(c));
  PutLe(bytes, 36 + dataSize, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);
  PutLe(bytes, 2, 2);
  PutLe(bytes, gh::kMixRate, 4);
  PutLe(bytes, gh::kMixRate * 4, 4);
  PutLe(bytes, 4, 2);
  PutLe(bytes, 16, 2);
  for (char c : std::string("data")) bytes.push_back(static_cast<unsigned char>(c));
  PutLe(bytes, dataSize, 4);
  for (std::int16_t s : stereo) PutLe(bytes, std::uint16_t(s), 2);
  std::FILE* f = gh::OpenFile(path, "w");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

void Report(const gh::MixMeter& meter) {
  std::printf("length        %.1f s\n", double(meter.Samples()) / 2 / gh::kMixRate);
  std::printf("peak          %.2f dBFS\n", meter.PeakDb());
  std::printf("rms           %.2f dBFS\n", meter.RmsDb());
  std::printf("loudest 1 s   %.2f dBFS rms\n", meter.LoudestSecondRmsDb());
  std::printf("seconds with a peak over -1 dBFS   %ld\n", meter.SecondsOverMinusOneDb());
  std::printf("samples at full scale              %ld\n", meter.ClippedSamples());
}

}  // namespace

int main(int argc, char** argv) {
  gh::HeadlessRunOptions options;
  options.mission = 4;
  options.frames = 6000;
  options.volume = 100;
  std::string scriptPath, wavPath, rawPath;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--bare") {
      options.limitMix = false;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (option == "--mission") options.mission = std::atoi(value.c_str());
    else if (option == "--seed") options.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (option == "--frames") options.frames = std::atoi(value.c_str());
    else if (option == "--volume") options.volume = std::atoi(value.c_str());
    else if (option == "--script") scriptPath = value;
    else if (option == "--wav") wavPath = value;
    else if (option == "--raw") rawPath = value;
    else return Usage();
  }

  gh::MixMeter meter;
  if (!rawPath.empty()) {
    std::string bytes, error;
    if (gh::ReadRegularFile(rawPath, kMostBytes, bytes, error) != gh::FileRead::Read) {
      std::fprintf(stderr, "cannot read %s %s\n", rawPath.c_str(), error.c_str());
      return 1;
    }
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = std::int16_t(gh::Le16(reinterpret_cast<const unsigned char*>(bytes.data()) + 2 * i));
    meter.Add(samples);
    Report(meter);
    return 0;
  }

  if (!scriptPath.empty()) {
    std::string error;
    if (gh::ReadRegularFile(scriptPath, kMostBytes, options.script, error) != gh::FileRead::Read) {
      std::fprintf(stderr, "cannot read %s %s\n", scriptPath.c_str(), error.c_str());
      return 1;
    }
  }
  options.autopilot = options.mission >= 0;
  std::vector<std::int16_t> all;
  options.mixed = [&](std::span<const std::int16_t> frame) {
    meter.Add(frame);
    if (!wavPath.empty()) all.insert(all.end(), frame.begin(), frame.end());
  };
  const gh::HeadlessRun run = gh::RunHeadless(options);
  if (!run.error.empty()) std::fprintf(stderr, "%s\n", run.error.c_str());
  if (run.exitCode != 0) return run.exitCode > 0 ? run.exitCode : 1;
  Report(meter);
  if (!wavPath.empty() && !WriteWave(wavPath, all)) {
    std::fprintf(stderr, "cannot write %s\n", wavPath.c_str());
    return 1;
  }
  return 0;
}
