#include "app/ContrastCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Nodes.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::Rgba8;
using platform::Texture2D;

// Relative luminance of an sRGB colour (WCAG 2).
double Luminance(Rgba8 c) {
  auto channel = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgba8 a, Rgba8 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Difference(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct PixelBox {
  int x0, y0, x1, y1;  // picture pixels, rows from the top; x1, y1 exclusive
};

// The label's rectangle in picture pixels.
PixelBox BoxOf(platform::GameObject& node, int pictureHeight) {
  auto* rect = dynamic_cast<platform::RectTransform*>(node.transform());
  if (!rect) return {0, 0, 0, 0};
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const platform::Camera* cam = platform::RectTransformUtility::EventCameraOf(&node);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& corner : corners) {
    platform::Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(cam, corner);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(pictureHeight - maxY)),
          static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(pictureHeight - minY))};
}

std::string PathOf(const platform::GameObject* g) {
  std::string p = g->name();
  for (auto* q = g->parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; });
}

struct Reading {
  int glyphPixels = 0;
  int outside = 0;  // glyph pixels more than a few pixels outside the label's rectangle
  double contrast = 0;
  Rgba8 glyph, behind;  // a typical core pixel and what lies behind it
};

std::string Hex(Rgba8 c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Compares the picture with the label (`with`) to the one without it (`without`) around the
// label's rectangle.
Reading Read(const Texture2D& with, const Texture2D& without, PixelBox box) {
  // Only this label differs between the two pictures, so any changed pixel is one of its
  // glyphs, however faint (dark text on a dark panel changes little).
  constexpr int kSearch = 240, kSlack = 3, kGlyph = 3;
  Reading r;
  const int x0 = std::max(0, box.x0 - kSearch), x1 = std::min(with.width(), box.x1 + kSearch);
  const int y0 = std::max(0, box.y0 - kSearch), y1 = std::min(with.height(), box.y1 + kSearch);
  struct Glyph {
    int difference;
    double contrast;
    Rgba8 glyph, behind;
  };
  std::vector<Glyph> glyphs;
  int strongest = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba8 a = with.GetPixel(x, y), b = without.GetPixel(x, y);
      const int d = Difference(a, b);
      if (d < kGlyph) continue;
      ++r.glyphPixels;
      if (x < box.x0 - kSlack || x >= box.x1 + kSlack || y < box.y0 - kSlack ||
          y >= box.y1 + kSlack)
        ++r.outside;
      glyphs.push_back({d, Contrast(a, b), a, b});
      strongest = std::max(strongest, d);
    }
  // The glyphs' cores, not their smoothed edges: the pixels that changed at least half as much
  // as the most changed one; the median of their contrast.
  std::vector<Glyph> cores;
  for (const Glyph& g : glyphs)
    if (g.difference * 2 >= strongest) cores.push_back(g);
  if (!cores.empty()) {
    auto middle = cores.begin() + static_cast<std::ptrdiff_t>(cores.size() / 2);
    std::nth_element(cores.begin(), middle, cores.end(),
                     [](const Glyph& x, const Glyph& y) { return x.contrast < y.contrast; });
    r.contrast = middle->contrast;
    r.glyph = middle->glyph;
    r.behind = middle->behind;
  }
  return r;
}

}  // namespace

void AddContrastCommand(Driver& driver, Screenshots& screenshots) {
  driver.Add("contrast", "contrast [NODE]  (every visible label under NODE: contrast and overflow)",
             [&screenshots](const Driver::Args& a, nlohmann::ordered_json& out) {
               const std::string path = a.empty() ? "Canvas" : a[0];
               platform::GameObject* node = FindNode(path);
               if (!node) throw DriverError("contrast: no active node " + path);
               platform::render::Renderer& renderer = screenshots.renderer();
               // Twice, as for a screenshot: the steady picture.
               renderer.DrawFrame();
               renderer.DrawFrame();
               const std::unique_ptr<Texture2D> with = renderer.Capture();
               nlohmann::ordered_json labels = nlohmann::ordered_json::array();
               for (platform::Text* text : node->GetComponentsInChildren<platform::Text>()) {
                 if (!text->isActiveAndEnabled() || Blank(text->text())) continue;
                 text->SetEnabled(false);
                 renderer.DrawFrame();
                 const std::unique_ptr<Texture2D> without = renderer.Capture();
                 text->SetEnabled(true);
                 const Reading r =
                     Read(*with, *without, BoxOf(*text->gameObject(), with->height()));
                 if (r.glyphPixels == 0) continue;  // covered by something drawn above it
                 nlohmann::ordered_json label;
                 label["node"] = PathOf(text->gameObject());
                 label["text"] = text->text().substr(0, 60);
                 label["contrast"] = std::round(r.contrast * 100) / 100;
                 label["pixels"] = r.glyphPixels;
                 label["outside"] = r.outside;
                 label["colour"] = Hex(r.glyph);
                 label["behind"] = Hex(r.behind);
                 labels.push_back(label);
               }
               renderer.DrawFrame();
               out["labels"] = labels;
             });
}

}  // namespace app
