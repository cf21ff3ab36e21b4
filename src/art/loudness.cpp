#include <algorithm>
#include <cmath>
#include <vector>

#include "art/art.h"
#include "art/art_internal.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWindow = 0.4;  // seconds: the ear's short memory for loudness
constexpr double kStep = 0.01;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two stages that weigh frequencies as the ear does: a shelf that lifts the highs by 4 dB,
// and a high pass that drops what lies below about 40 Hz.
Biquad Shelf(int rate) {
  const double gain = std::pow(10.0, 4.0 / 40), w = 2 * kPi * 1681.97 / rate, alpha = std::sin(w) / (2 * 0.70718);
  const double c = std::cos(w), root = 2 * std::sqrt(gain) * alpha;
  const double a0 = (gain + 1) - (gain - 1) * c + root;
  return {gain * ((gain + 1) + (gain - 1) * c + root) / a0, -2 * gain * ((gain - 1) + (gain + 1) * c) / a0,
          gain * ((gain + 1) + (gain - 1) * c - root) / a0, 2 * ((gain - 1) - (gain + 1) * c) / a0,
          ((gain + 1) - (gain - 1) * c - root) / a0};
}

Biquad HighPass(int rate) {
  const double w = 2 * kPi * 38.135 / rate, alpha = std::sin(w) / (2 * 0.50033), c = std::cos(w), a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

namespace detail {

float Loudness(const float* samples, size_t count, int rate) {
  if (count == 0 || rate <= 0) return -100;
  Biquad shelf = Shelf(rate), pass = HighPass(rate);
  std::vector<double> power(count);
  for (size_t i = 0; i < count; ++i) {
    const double y = pass.Run(shelf.Run(samples[i]));
    power[i] = y * y;
  }
  // The loudest window; a sound shorter than one window is measured over its own length.
  const size_t window = std::min(count, static_cast<size_t>(kWindow * rate));
  const size_t step = std::max<size_t>(1, static_cast<size_t>(kStep * rate));
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < window; ++i) sum += power[i];
  loudest = sum;
  for (size_t start = 0; start + window < count; start += step) {
    for (size_t i = start; i < start + step && i + window < count; ++i) sum += power[i + window] - power[i];
    loudest = std::max(loudest, sum);
  }
  const double mean = loudest / static_cast<double>(window);
  return mean > 1e-12 ? static_cast<float>(-0.691 + 10 * std::log10(mean)) : -100;
}

}  // namespace detail

float Loudness(const engine::ClipData& clip) {
  std::vector<float> mono;
  const int channels = std::max(1, clip.channels);
  mono.reserve(clip.samples.size() / static_cast<size_t>(channels));
  for (size_t i = 0; i + static_cast<size_t>(channels) <= clip.samples.size(); i += static_cast<size_t>(channels)) {
    mono.push_back(static_cast<float>(clip.samples[i]) / 32768.0f);
  }
  return detail::Loudness(mono.data(), mono.size(), clip.rate);
}

}  // namespace art
