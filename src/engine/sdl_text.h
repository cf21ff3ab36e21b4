#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "engine/node.h"

namespace engine {

// One block of text to rasterize, in output pixels.
struct TextRequest {
  std::string_view text;
  int pixelSize = 32;
  bool bold = false;
  int outline = 0;    // pixels of dark rim around the glyphs
  int wrapWidth = 0;  // 0: lines break only at line feeds
  TextAlign align = TextAlign::Center;
};

struct TextColour {
  uint8_t r = 255, g = 255, b = 255;
};

// A text with colour tags ("<color=#RRGGBB>" or "<color=#RRGGBBAA>" … "</color>"; the alpha is not
// used) as its plain text and the colour of each of its bytes, white outside the tags. Texts are
// drawn and measured by their plain text; the renderer's tint multiplies the tags' colours.
struct StyledText {
  std::string plain;
  std::vector<TextColour> colours;
};
StyledText ParseColourTags(std::string_view text);

// Lines of a text after word wrapping (line feeds always break).
std::vector<std::string> WrapText(std::string_view text, int pixelSize, bool bold, int wrapWidth);

// White glyphs over a dark rim on a transparent picture, lines aligned within the widest one; the
// renderer tints it with the label's colour. Nothing when no font can be opened or the text is empty.
std::optional<Image> RasterizeText(const TextRequest& request);

// The size of the rasterized text in pixels, without the rim.
Vec2 MeasureText(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0);

// The size a label's text takes in its node's local units (wrapped at the label's box width).
Vec2 MeasureLabel(const Label& label);

// Whether the text faces (DejaVu Sans) could be loaded.
bool TextAvailable();

// The height of one line for a pixel size, and where the baseline lies below the line's top.
int LineSkip(int pixelSize, bool bold);

}  // namespace engine
