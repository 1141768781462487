// Showing a frame without a graphics card: the 320 x 240 frame magnified and
// widened into a window's 32-bit pixels at x2 (640 x 480), at x4 on a 1080p
// full screen (1280 x 960) and fitted to it (1440 x 1080), each beside a
// plain copy of a buffer as large as the picture. The two run in turns in the
// same loop, so a busy machine slows both alike; `vs_copy` is the scaling's
// time over the copy's, and the time shown is the scaling's alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/common/frame_scaler.h"
#include "platform/common/letterbox.h"
#include "platform/platform.h"

namespace gh {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_PresentScaling(benchmark::State& state) {
  const int outW = int(state.range(0)), outH = int(state.range(1));
  const int mode = int(state.range(2));
  std::vector<std::uint16_t> frame(kScreenWidth * kScreenHeight);
  std::mt19937 rng(5);
  for (std::uint16_t& p : frame) p = std::uint16_t(rng());
  FrameScaler scaler;
  scaler.Configure(ScreenRect(mode, outW, outH), outW, outH, PixelLayout{});
  const ViewRect view = scaler.view();
  std::vector<std::uint32_t> window(std::size_t(outW) * std::size_t(outH));
  const std::size_t pictureBytes = std::size_t(view.w) * std::size_t(view.h) * 4;
  std::vector<std::uint8_t> from(pictureBytes, 7), to(pictureBytes);
  scaler.Scale(frame.data(), window.data(), outW * 4);  // the bars, once, as in play

  double scaling = 0, copying = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scaler.Scale(frame.data(), window.data(), outW * 4);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    std::memcpy(to.data(), from.data(), pictureBytes);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    scaling += Seconds(t0, t1);
    copying += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  state.counters["vs_copy"] = copying > 0 ? scaling / copying : 0;
  state.counters["copy_us"] = benchmark::Counter(copying * 1e6 / double(state.iterations()));
  state.SetLabel(std::to_string(view.w) + "x" + std::to_string(view.h) +
                 (scaler.wholeNumber() ? " whole-number" : " fitted"));
}

BENCHMARK(BM_PresentScaling)
    ->Args({640, 480, kScaleInteger})
    ->Args({1920, 1080, kScaleInteger})
    ->Args({1920, 1080, kScaleFit})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gh
