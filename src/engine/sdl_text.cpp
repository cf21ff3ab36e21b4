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
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data = static_cast<const char*>(p);
        size = static_cast<size_t>(st.st_size);
      }
    }
    close(fd);
  }
  MappedFile(MappedFile&& o) noexcept : data(o.data), size(o.size) { o.data = nullptr, o.size = 0; }
  MappedFile& operator=(MappedFile&& o) noexcept {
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

  TTF_Font* Face(bool bold, int size, int outline) {
    if (!Available()) return nullptr;
    size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_tuple(bold && !bold_.empty(), size, outline);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
      if (it->key == key) {
        faces_.splice(faces_.begin(), faces_, it);
        return it->font;
      }
    }
    const MappedFile& bytes = std::get<0>(key) ? bold_ : regular_;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
      spdlog::error("FONT FAIL: {}", TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    faces_.push_front(Entry{key, font});
    while (faces_.size() > kMaxOpenFaces) {
      TTF_CloseFont(faces_.back().font);
      faces_.pop_back();
    }
    return font;
  }

  ~FontLibrary() {
    for (auto& e : faces_) TTF_CloseFont(e.font);
    faces_.clear();
    if (initialized_) TTF_Quit();
  }

 private:
  void Load() {
    if (tried_) return;
    tried_ = true;
    if (TTF_Init() != 0) {
      spdlog::error("FONT FAIL: {}", TTF_GetError());
      return;
    }
    initialized_ = true;
    for (const auto& folder : FontFolders()) {
      regular_ = MappedFile(folder / kRegular);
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
void Composite(Image& out, SDL_Surface* glyphs, int x0, int y0, uint8_t shade) {
  SDL_Surface* s = glyphs;
  SDL_Surface* converted = nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return;
    s = converted;
  }
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= out.height) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= out.width) continue;
      const float a = static_cast<float>(row[x] >> 24) / 255.0f;
      if (a <= 0) continue;
      uint8_t* d = &out.rgba[(static_cast<size_t>(ty) * out.width + tx) * 4];
      const float da = d[3] / 255.0f;
      const float oa = a + da * (1 - a);
      const float c = (shade * a + d[0] * da * (1 - a)) / oa;
      const uint8_t v = static_cast<uint8_t>(std::clamp(std::lround(c), 0L, 255L));
      d[0] = d[1] = d[2] = v;
      d[3] = static_cast<uint8_t>(std::clamp(std::lround(oa * 255), 0L, 255L));
    }
  }
  SDL_UnlockSurface(s);
  if (converted) SDL_FreeSurface(converted);
}

}  // namespace

bool TextAvailable() { return FontLibrary::Get().Available(); }

int LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = FontLibrary::Get().Face(bold, pixelSize, 0);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

std::vector<std::string> WrapText(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  std::vector<std::string> out;
  TTF_Font* font = FontLibrary::Get().Face(bold, pixelSize, 0);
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
  const auto lines = WrapText(r.text, r.pixelSize, r.bold, r.wrapWidth);
  const int skip = TTF_FontLineSkip(fill);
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
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = 0;
    if (r.align == TextAlign::Center) x = (widest - widths[i]) / 2;
    if (r.align == TextAlign::Right) x = widest - widths[i];
    const int y = static_cast<int>(i) * skip;
    if (rim) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(rim, lines[i].c_str(), white)) {
        Composite(img, s, x, y, 20);
        SDL_FreeSurface(s);
      }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), white)) {
      Composite(img, s, x + o, y + o, 255);
      SDL_FreeSurface(s);
    }
  }
  return img;
}

}  // namespace engine
