#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which renderer a window draws with: SDL's accelerated one (the GPU), or SDL's software one
// under our own pixels.
enum class RendererKind { Gpu, Software };

struct RendererPlan {
  RendererKind kind = RendererKind::Gpu;
  // The accelerated renderer is kept only when its OpenGL is not itself software (a machine
  // without a GPU gets Mesa's llvmpipe there, far slower than our own pixels).
  bool dropSoftwareGl = true;
  std::string reason;  // for the log
};

// SUMMIT_RENDERER (`gpu` or `software`) decides when it is set; then SDL_RENDER_DRIVER (its
// `software` is ours; any other value asks for that accelerated driver as it is); otherwise a
// machine with no GPU device at all draws in software at once, and one with a device tries the
// accelerated renderer. A value it does not know is logged and left aside.
RendererPlan PlanRenderer(const char* summitRenderer, const char* sdlRenderDriver, bool gpuDevice);

// Whether an OpenGL renderer string names a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareGl(std::string_view glRenderer);

// Whether the system shows any GPU device (a DRM or NVIDIA device node on Linux); true where it
// cannot tell.
bool HasGpuDevice();

}  // namespace engine
