/*
 * Checks, row by row from tables, how a renderer is planned from two settings and the presence of
 * a device, and how a software OpenGL is told by its name.
 */
#include <gtest/gtest.h>

#include "engine/renderer_choice.h"

namespace {

using engine::PlanRenderer;
using engine::RendererKind;

TEST(RendererChoice, OurOwnSettingFirstThenSdlsThenTheMachine) {
  struct Case {
    const char* summit;
    const char* sdl;
    bool device;
    RendererKind kind;
    bool dropSoftwareGl;
  };
  // In these rows a setting that is recognised decides alone, even against the device flag. When
  // neither is, being null, empty or unknown, the device decides, and only then, with a device
  // there, is a software OpenGL to be dropped.
  for (auto [summit, sdl, device, kind, drop] : {
           Case{"software", nullptr, true, RendererKind::Software, false},
           Case{"GPU", "software", false, RendererKind::Gpu, false},  // asked for: kept even on a software OpenGL
           Case{nullptr, "software", true, RendererKind::Software, false},
           Case{nullptr, "opengl", false, RendererKind::Gpu, false},
           Case{nullptr, nullptr, false, RendererKind::Software, false},
           Case{nullptr, nullptr, true, RendererKind::Gpu, true},
           Case{"", "", true, RendererKind::Gpu, true},
           Case{"vulkan", nullptr, false, RendererKind::Software, false},  // not ours to know: as if unset
       }) {
    const auto plan = PlanRenderer(summit, sdl, device);
    EXPECT_EQ(plan.kind, kind) << (summit ? summit : "-") << " " << (sdl ? sdl : "-") << " " << device;
    EXPECT_EQ(plan.dropSoftwareGl, drop) << (summit ? summit : "-") << " " << (sdl ? sdl : "-") << " " << device;
    EXPECT_FALSE(plan.reason.empty());
  }
}

TEST(RendererChoice, SoftwareOpenGlIsKnownByItsRendererString) {
  struct Case {
    const char* name;
    bool software;
  };
  // One of the hardware names mentions LLVM just as llvmpipe's does, so LLVM alone is no sign of
  // software. An empty name counts as not software.
  for (auto [name, software] : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                                Case{"Software Rasterizer (swrast)", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                                Case{"", false}}) {
    EXPECT_EQ(engine::IsSoftwareGl(name), software) << name;
  }
}

}  // namespace
