/*
 * Picks between the GPU and the software renderer and tests for the facts such a choice rests on.
 * PlanRenderer takes its inputs in order of precedence and returns at the first that settles the
 * matter, with a reason to log. Null and empty settings count as unset.
 */
#include "engine/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, so each char passes through
  // unsigned char first.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

RendererPlan PlanRenderer(const char* summitRenderer, const char* sdlRenderDriver, bool gpuDevice) {
  if (summitRenderer && *summitRenderer) {
    const std::string wanted = Lower(summitRenderer);
    if (wanted == "software") return {RendererKind::Software, false, "SUMMIT_RENDERER=software"};
    if (wanted == "gpu") return {RendererKind::Gpu, false, "SUMMIT_RENDERER=gpu"};
    spdlog::error("SUMMIT_RENDERER: '{}' is neither gpu nor software; chosen as if it were not set", summitRenderer);
  }
  if (sdlRenderDriver && *sdlRenderDriver) {
    if (Lower(sdlRenderDriver) == "software") return {RendererKind::Software, false, "SDL_RENDER_DRIVER=software"};
    return {RendererKind::Gpu, false, std::string("SDL_RENDER_DRIVER=") + sdlRenderDriver};
  }
  if (!gpuDevice) return {RendererKind::Software, false, "no GPU device"};
  // Only this automatic choice turns dropSoftwareGl on; a renderer asked for by name is planned
  // with it off.
  return {RendererKind::Gpu, true, "a GPU device"};
}

bool IsSoftwareGl(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  std::error_code ec;
  // With ec, a missing /dev/dri gives an end iterator instead of an exception, so the loop is
  // skipped and the NVIDIA nodes are tried.
  for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return fs::exists("/dev/nvidia0", ec) || fs::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

}  // namespace engine
