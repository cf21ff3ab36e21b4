/*
 * Measures, wraps and rasterizes label text with SDL_ttf. FontLibrary maps the font files once and
 * hands out cached faces. RasterizeText strips the colour tags into plain text with a colour for
 * each byte, wraps the plain text, finds where each wrapped line starts in it, and composites runs
 * of equal colour into one picture. The measuring functions use the same tag parsing and wrapping,
 * so layout and picture agree on the lines. When no font can be loaded, measuring gives zero sizes
 * and rasterizing gives no picture.
 */
#include "engine/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <list>
#include <map>
#include <memory>
#include <spdlog/spdlog.h>
#include <tuple>

namespace engine {

namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr size_t kMaxOpenFaces = 32;
constexpr int kMinPixelSize = 2;
constexpr int kMaxPixelSize = 512;

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  // A folder from the environment is tried before the system ones; unset or empty, it is left out.
  if (const char* dir = std::getenv("SUMMIT_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts/dejavu");
  folders.emplace_back("/usr/local/share/fonts/dejavu");
  return folders;
}

// A font file mapped into memory: only the parts the glyphs read are ever loaded.
struct MappedFile {
  const char* data = nullptr;
  size_t size = 0;
  bool empty() const { return size == 0; }
  MappedFile() = default;
  explicit MappedFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened or mapped leaves the object empty, which callers test instead
    // of an error code.
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data = static_cast<const char*>(p);
        size = static_cast<size_t>(st.st_size);
      }
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
  }
  MappedFile(MappedFile&& o) noexcept : data(o.data), size(o.size) { o.data = nullptr, o.size = 0; }
  MappedFile& operator=(MappedFile&& o) noexcept {
    // Swapping hands the old mapping to o, whose destructor unmaps it, so nothing is leaked or
    // unmapped twice.
    std::swap(data, o.data);
    std::swap(size, o.size);
    return *this;
  }
  ~MappedFile() {
    if (data) munmap(const_cast<char*>(data), size);
  }
};

// The font files stay in memory; a face is opened per (bold, size, outline) and a few dozen are
// kept, most recently used first.
class FontLibrary {
 public:
  static FontLibrary& Get() {
    static FontLibrary library;
    return library;
  }

  bool Available() {
    Load();
    return !regular_.empty();
  }

  // Returns a font that the library owns, or null on failure. It may be closed once enough other
  // faces have been opened, so callers use it at once and do not store or close it.
  TTF_Font* Face(bool bold, int size, int outline) {
    if (!Available()) return nullptr;
    size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
    // The key holds what is really opened: without a bold file, bold and regular requests share
    // one face.
    const auto key = std::make_tuple(bold && !bold_.empty(), size, outline);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
      if (it->key == key) {
        // Moves the entry to the front without copying, which keeps the list in order of last use.
        faces_.splice(faces_.begin(), faces_, it);
        return it->font;
      }
    }
    const MappedFile& bytes = std::get<0>(key) ? bold_ : regular_;
    // The font reads from the mapping as glyphs are needed, so the mapping must outlive the face.
    // The 1 in the next call lets SDL_ttf close the stream with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
      spdlog::error("FONT FAIL: {}", TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    faces_.push_front(Entry{key, font});
    // The face just opened is at the front and the least recently used at the back. A fill face
    // and its rim face, asked for one after the other, therefore do not push each other out.
    while (faces_.size() > kMaxOpenFaces) {
      TTF_CloseFont(faces_.back().font);
      faces_.pop_back();
    }
    return font;
  }

  ~FontLibrary() {
    // Fonts close before TTF_Quit, and both before the members that unmap the files they read
    // from.
    for (auto& e : faces_) TTF_CloseFont(e.font);
    faces_.clear();
    if (initialized_) TTF_Quit();
  }

 private:
  void Load() {
    if (tried_) return;
    // Set before the work, so a failure is logged once and not tried again for every text.
    tried_ = true;
    if (TTF_Init() != 0) {
      spdlog::error("FONT FAIL: {}", TTF_GetError());
      return;
    }
    initialized_ = true;
    for (const auto& folder : FontFolders()) {
      regular_ = MappedFile(folder / kRegular);
      // The first folder with a regular face wins, and bold is looked for only there; if it is
      // missing, Face uses regular.
      if (regular_.empty()) continue;
      bold_ = MappedFile(folder / kBold);
      return;
    }
    spdlog::error("FONT FAIL: DejaVu Sans not found; texts are not drawn (install fonts-dejavu-core)");
  }

  struct Entry {
    std::tuple<bool, int, int> key;
    TTF_Font* font;
  };
  bool tried_ = false;
  bool initialized_ = false;
  MappedFile regular_, bold_;
  std::list<Entry> faces_;
};

int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Gives one entry more than there are newlines: an empty text is one empty line, and "a\n" is "a"
// and an empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Straight-alpha "over" of one glyph surface (ARGB8888) with a flat colour into the picture.
void Composite(Image& out, SDL_Surface* glyphs, int x0, int y0, TextColour shade) {
  SDL_Surface* s = glyphs;
  SDL_Surface* converted = nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return;
    s = converted;
  }
  const uint8_t channels[3] = {shade.r, shade.g, shade.b};
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= out.height) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= out.width) continue;
      const float a = static_cast<float>(row[x] >> 24) / 255.0f;
      // Leaves the picture as it is under empty glyph pixels and keeps oa above zero for the
      // division below.
      if (a <= 0) continue;
      uint8_t* d = &out.rgba[(static_cast<size_t>(ty) * out.width + tx) * 4];
      const float da = d[3] / 255.0f;
      const float oa = a + da * (1 - a);
      for (int k = 0; k < 3; ++k) {
        // Over an empty pixel da is 0 and the result is the shade itself, not darkened. Over an
        // opaque 0, shade 200 at a = 0.5 gives 100 with oa = 1.
        const float c = (channels[k] * a + d[k] * da * (1 - a)) / oa;
        d[k] = static_cast<uint8_t>(std::clamp(std::lround(c), 0L, 255L));
      }
      d[3] = static_cast<uint8_t>(std::clamp(std::lround(oa * 255), 0L, 255L));
    }
  }
  SDL_UnlockSurface(s);
  if (converted) SDL_FreeSurface(converted);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at `at`: the tag's length and its colour, or 0.
size_t OpeningTag(std::string_view text, size_t at, TextColour& colour) {
  constexpr std::string_view kOpen = "<color=#";
  if (text.compare(at, kOpen.size(), kOpen) != 0) return 0;
  const size_t digits = at + kOpen.size();
  for (size_t n : {size_t{8}, size_t{6}}) {
    // The closing bracket must stand right after the digits, and the bound keeps the read inside
    // the text.
    if (digits + n >= text.size() || text[digits + n] != '>') continue;
    int v[8];
    bool ok = true;
    // Stops at the first bad digit; the values after it stay unset, so v is read only when ok
    // holds. The alpha pair of the long form is checked but not used.
    for (size_t i = 0; i < n; ++i) ok = ok && (v[i] = HexDigit(text[digits + i])) >= 0;
    if (!ok) continue;
    colour = {static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
              static_cast<uint8_t>(v[4] * 16 + v[5])};
    return kOpen.size() + n + 1;
  }
  return 0;
}

// Each line's first byte in the plain text; wrapping joins words with single spaces, so a line
// that cannot be found (runs of spaces) ends the search and is drawn in the default colour.
std::vector<size_t> LineStarts(const std::string& plain, const std::vector<std::string>& lines) {
  std::vector<size_t> starts;
  size_t cursor = 0;
  for (const auto& line : lines) {
    // Skips the break characters that wrapping removed. For "ab cd" wrapped as "ab" and "cd", the
    // starts are 0 and, after the space at 2 is skipped, 3.
    while (cursor < plain.size() && plain.compare(cursor, line.size(), line) != 0 &&
           (plain[cursor] == ' ' || plain[cursor] == '\n' || plain[cursor] == '\r')) {
      ++cursor;
    }
    if (plain.compare(cursor, line.size(), line) != 0) cursor = std::string::npos;
    starts.push_back(cursor);
    if (cursor == std::string::npos) break;
    cursor += line.size();
  }
  // Lines after the one that was not found get npos too, so the result always matches lines in
  // length.
  starts.resize(lines.size(), std::string::npos);
  return starts;
}

bool SameColour(TextColour a, TextColour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

// Open tags form a stack, so closing an inner tag returns to the outer colour. A malformed tag, or
// a closing tag with none open, stays in the text. "a<color=#FF0000>b</color>c" gives "abc" with
// only b red.
StyledText ParseColourTags(std::string_view text) {
  constexpr std::string_view kClose = "</color>";
  StyledText out;
  std::vector<TextColour> open;
  for (size_t i = 0; i < text.size();) {
    TextColour colour;
    if (const size_t n = OpeningTag(text, i, colour)) {
      open.push_back(colour);
      i += n;
    } else if (!open.empty() && text.compare(i, kClose.size(), kClose) == 0) {
      open.pop_back();
      i += kClose.size();
    } else {
      out.plain += text[i++];
      // One colour per byte, not per character, so plain and colours share their indices.
      out.colours.push_back(open.empty() ? TextColour{} : open.back());
    }
  }
  return out;
}

bool TextAvailable() { return FontLibrary::Get().Available(); }

int LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = FontLibrary::Get().Face(bold, pixelSize, 0);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

namespace {
// Breaks greedily at spaces, within the lines the text already has. Without a font or a positive
// width, only the newlines split it.
std::vector<std::string> WrapPlain(std::string_view text, TTF_Font* font, int wrapWidth) {
  std::vector<std::string> out;
  for (std::string& line : SplitLines(text)) {
    if (wrapWidth <= 0 || !font || Width(font, line) <= wrapWidth) {
      out.push_back(std::move(line));
      continue;
    }
    std::string current;
    size_t pos = 0;
    while (pos < line.size()) {
      size_t end = line.find(' ', pos);
      if (end == std::string::npos) end = line.size();
      const std::string word = line.substr(pos, end - pos);
      const std::string candidate = current.empty() ? word : current + " " + word;
      // The joined line is measured as a whole rather than summed from its words. A single word
      // wider than the limit is not split and stands on a line of its own.
      if (!current.empty() && Width(font, candidate) > wrapWidth) {
        out.push_back(current);
        current = word;
      } else {
        current = candidate;
      }
      pos = end + 1;
    }
    out.push_back(current);
  }
  return out;
}
}  // namespace

std::vector<std::string> WrapText(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  // Tags are removed first, so they take up no width.
  return WrapPlain(ParseColourTags(text).plain, FontLibrary::Get().Face(bold, pixelSize, 0), wrapWidth);
}

Vec2 MeasureText(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  TTF_Font* font = FontLibrary::Get().Face(bold, pixelSize, 0);
  if (!font || text.empty()) return {0, 0};
  const auto lines = WrapText(text, pixelSize, bold, wrapWidth);
  int w = 0;
  for (const auto& line : lines) w = std::max(w, Width(font, line));
  return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size()))};
}

Vec2 MeasureLabel(const Label& label) {
  if (label.text.empty() || label.fontSize <= 0) return {0, 0};
  // Measured at a comfortable pixel size and scaled back to local units.
  const float k = 64.0f / label.fontSize;
  // Font size 0.5 gives k = 128, so a box 3 wide wraps at 384 pixels and a line of 256 pixels
  // comes back as 2 units.
  const int wrap = label.box.x > 0 ? static_cast<int>(std::lround(label.box.x * k)) : 0;
  const Vec2 px = MeasureText(label.text, 64, label.bold, wrap);
  return {px.x / k, px.y / k};
}

std::optional<Image> RasterizeText(const TextRequest& r) {
  if (r.text.empty() || r.pixelSize < kMinPixelSize) return std::nullopt;
  auto& fonts = FontLibrary::Get();
  TTF_Font* fill = fonts.Face(r.bold, r.pixelSize, 0);
  TTF_Font* rim = r.outline > 0 ? fonts.Face(r.bold, r.pixelSize, r.outline) : nullptr;
  if (!fill) return std::nullopt;
  const StyledText styled = ParseColourTags(r.text);
  const auto lines = WrapPlain(styled.plain, fill, r.wrapWidth);
  const auto starts = LineStarts(styled.plain, lines);
  const int skip = TTF_FontLineSkip(fill);
  // Without a rim face the text is drawn plain and no margin is added. With outline 3, a widest
  // line of 100 pixels makes a picture 106 wide.
  const int o = rim ? r.outline : 0;
  int widest = 0;
  std::vector<int> widths;
  for (const auto& line : lines) {
    widths.push_back(Width(fill, line));
    widest = std::max(widest, widths.back());
  }
  if (widest <= 0) return std::nullopt;
  Image img;
  img.width = widest + 2 * o;
  img.height = skip * static_cast<int>(lines.size()) + 2 * o;
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  // Transparent white rather than black, so that filtering a scaled picture does not bring dark
  // fringes to light text.
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  const SDL_Color white{255, 255, 255, 255};
  auto draw = [&](TTF_Font* font, const std::string& text, int x, int y, TextColour colour) {
    if (text.empty()) return;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
      Composite(img, s, x, y, colour);
      SDL_FreeSurface(s);
    }
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    int x = 0;
    if (r.align == TextAlign::Center) x = (widest - widths[i]) / 2;
    if (r.align == TextAlign::Right) x = widest - widths[i];
    const int y = static_cast<int>(i) * skip;
    // The rim goes first, under the fill. Its glyphs reach o pixels further out on each side, so
    // the fill is shifted by o in both directions to sit in the middle.
    if (rim) draw(rim, line, x, y, {20, 20, 20});
    // Runs of one colour, each placed after the width of the line before it.
    for (size_t begin = 0; begin < line.size();) {
      // A line whose start is unknown becomes a single run in the default colour.
      const TextColour colour = starts[i] == std::string::npos ? TextColour{} : styled.colours[starts[i] + begin];
      size_t end = begin + 1;
      while (end < line.size() && (starts[i] == std::string::npos || SameColour(styled.colours[starts[i] + end], colour))) ++end;
      // The prefix is measured in one piece, so a run starts where it would stand in the undivided
      // line. Tags are ASCII, so in valid UTF-8 a change of colour does not cut a character in
      // two.
      draw(fill, line.substr(begin, end - begin), x + o + Width(fill, line.substr(0, begin)), y + o, colour);
      begin = end;
    }
  }
  return img;
}

}  // namespace engine
