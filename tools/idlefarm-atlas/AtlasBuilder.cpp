/*
 * Turns a JSON description of sprites into one packed texture and a JSON index that says where
 * each sprite lies. Build reads and checks all recipes first, then gives each a place on the
 * sheet, and then draws them one by one. Each sprite is drawn on a surface of its own, with the
 * shape first, the emoji over it and the label on top, and is then copied into the texture.
 * Surfaces hold pixels packed as ARGB, while the texture takes RGBA bytes, so the copy reorders
 * the channels. Bad input or a failed drawing ends in an exception, so no partial atlas is
 * returned.
 */
#include "tools/idlefarm-atlas/AtlasBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/render/Fonts.h"
#include "platform/text/HexColor.h"

namespace atlas {
namespace {

using platform::render::BlitOver;
using platform::render::FontSet;
using platform::render::NewSurface;

// Channels run from 0 to 1 and are not multiplied by alpha; Over and Pack both rely on that.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// The sprite's name is passed in just for the error message, so that a bad colour can be found in
// a long description.
Rgba ParseColour(const std::string& sprite, const std::string& text) {
  const std::optional<std::array<float, 4>> rgba = platform::ParseHexColor(text);
  if (!rgba)
    throw std::runtime_error("sprite " + sprite + ": colour \"" + text + "\" is not #RRGGBB(AA)");
  return {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
}

// One sprite of the description.
struct SpriteRecipe {
  std::string name;
  int w = 64, h = 64;
  std::string shape = "none";  // none, rect, round, circle, ellipse
  // Used by the "round" shape alone, and limited there to half of the shorter side.
  float radius = 16;
  Rgba fill{1, 1, 1, 1};
  // With an alpha of 0, DrawShape takes the path without a stroke, whatever the width.
  Rgba stroke{0, 0, 0, 0};
  float strokeWidth = 0;
  std::string emoji;
  float emojiScale = 0.9f;
  Rgba tint;
  // The tint colour has no effect while this is 0.
  float tintAmount = 0;
  bool flip = false;
  std::string label;
  Rgba labelColor{1, 1, 1, 1};
  int labelSize = 0;  // 0: fits the cell
  bool bold = true;
  // Either empty or four numbers: left, bottom, right, top. It is not used in drawing, just passed
  // on to the index.
  std::vector<float> border;
  // A circle cut into equal sectors, each filled with its colour: sector k is centred k
  // sectors counter-clockwise from the top (a wheel that turns clockwise by k sectors brings
  // sector k under a pointer at the top).
  std::vector<Rgba> sectors;
};

SpriteRecipe ReadRecipe(const nlohmann::json& j) {
  static const std::set<std::string> known = {
      "name",      "size",       "shape",  "radius",     "fill",   "stroke", "strokeWidth",
      "emoji",     "emojiScale", "tint",   "tintAmount", "flip",   "label",  "labelColor",
      "labelSize", "bold",       "border", "note",       "sectors"};
  SpriteRecipe s;
  // Read before anything else, because the error messages below quote it.
  s.name = j.at("name").get<std::string>();
  // An unknown key is an error, so a misspelt one cannot be silently drawn with a default value.
  // "note" is accepted but not read, which leaves room for remarks in the description.
  for (auto& [k, v] : j.items())
    if (!known.count(k))
      throw std::runtime_error("sprite " + s.name + ": unknown key \"" + k + "\"");
  if (j.contains("size")) {
    s.w = j["size"].at(0).get<int>();
    s.h = j["size"].at(1).get<int>();
  }
  if (s.w <= 0 || s.h <= 0 || s.w > 1024 || s.h > 1024)
    throw std::runtime_error("sprite " + s.name + ": size must be 1..1024");
  s.shape = j.value("shape", s.shape);
  if (s.shape != "none" && s.shape != "rect" && s.shape != "round" && s.shape != "circle" &&
      s.shape != "ellipse")
    throw std::runtime_error("sprite " + s.name + ": unknown shape \"" + s.shape + "\"");
  s.radius = j.value("radius", s.radius);
  if (j.contains("fill")) s.fill = ParseColour(s.name, j["fill"]);
  if (j.contains("stroke")) s.stroke = ParseColour(s.name, j["stroke"]);
  // Giving a stroke colour alone is enough to get a 4 pixel stroke; without a colour the default
  // width is 0.
  s.strokeWidth = j.value("strokeWidth", j.contains("stroke") ? 4.f : 0.f);
  s.emoji = j.value("emoji", "");
  s.emojiScale = j.value("emojiScale", s.emojiScale);
  if (j.contains("tint")) {
    s.tint = ParseColour(s.name, j["tint"]);
    // Read just when a tint is given, so a tintAmount on its own changes nothing.
    s.tintAmount = j.value("tintAmount", 0.6f);
  }
  s.flip = j.value("flip", false);
  s.label = j.value("label", "");
  if (j.contains("labelColor")) s.labelColor = ParseColour(s.name, j["labelColor"]);
  s.labelSize = j.value("labelSize", 0);
  s.bold = j.value("bold", true);
  if (j.contains("border")) s.border = j["border"].get<std::vector<float>>();
  if (j.contains("sectors"))
    for (const auto& c : j["sectors"])
      s.sectors.push_back(ParseColour(s.name, c.get<std::string>()));
  if (!s.sectors.empty() && s.shape != "circle")
    throw std::runtime_error("sprite " + s.name + ": sectors need the circle shape");
  if (!s.border.empty() && s.border.size() != 4)
    throw std::runtime_error("sprite " + s.name + ": border must be [left, bottom, right, top]");
  return s;
}

// Signed distance (pixels, negative inside) of the point to the shape filling w × h.
float Distance(const SpriteRecipe& s, float x, float y) {
  const float hw = s.w / 2.f, hh = s.h / 2.f;
  // The shapes are symmetrical, so the point is folded into one quadrant and measured from the
  // centre.
  const float px = std::fabs(x - hw), py = std::fabs(y - hh);
  if (s.shape == "rect") return std::max(px - hw, py - hh);
  if (s.shape == "round") {
    // A radius larger than half a side is cut down to it, which gives rounded ends instead of a
    // broken outline.
    const float r = std::min({s.radius, hw, hh});
    // Measures from the centre of the corner's arc. On a 64 × 64 cell with radius 16, the point
    // (0.5, 32) has px 31.5 and py 0, so qx is 15.5 and qy is -16; the result is 15.5 + 0 - 16 =
    // -0.5, half a pixel inside the edge.
    const float qx = px - (hw - r), qy = py - (hh - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
  }
  // circle and ellipse: the circle fits the smaller side.
  float a = hw, b = hh;
  if (s.shape == "circle") a = b = std::min(hw, hh);
  // k is 1 on the edge, below 1 inside and above 1 outside. Scaled back to pixels this is exact
  // for a circle; for an ellipse it is zero on the edge and approximate away from it.
  const float k = std::hypot(px / a, py / b);
  return (k - 1) * std::min(a, b);
}

// Packs as ARGB with alpha in the top byte, the layout that Tint, Uniform and the copy in Build
// unpack. Values are clamped first and rounded to the nearest step, so 0.5 becomes 128.
uint32_t Pack(Rgba c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

Rgba Over(Rgba top, Rgba bottom) {
  // Combined coverage of both layers. The channels are divided by it because colours are kept
  // unmultiplied, so a fully transparent result has to return early. White at half alpha over
  // opaque black gives an alpha of 1 and channels of 0.5.
  float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return {};
  auto ch = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}

// The fill at a point: the sector's colour on a wheel, else the one fill.
Rgba FillAt(const SpriteRecipe& s, float x, float y) {
  if (s.sectors.empty()) return s.fill;
  const float n = static_cast<float>(s.sectors.size());
  // Counter-clockwise from the top, as a person sees the picture (rows run down).
  float turn = std::atan2(-(x - s.w / 2.f), -(y - s.h / 2.f)) / (2 * 3.14159265f);
  // atan2 gives -0.5 to 0.5 of a turn; this brings the right half of the circle into the range 0
  // to 1.
  if (turn < 0) turn += 1;
  // Adding a half centres each sector on its direction, and the remainder closes the circle. With
  // 8 sectors, a turn of 0.97 gives floor(7.76 + 0.5) = 8, which wraps to sector 0, the one at the
  // top.
  const int k = static_cast<int>(std::floor(turn * n + 0.5f)) % static_cast<int>(n);
  return s.sectors[static_cast<size_t>(k)];
}

void DrawShape(const SpriteRecipe& s, SDL_Surface* cell) {
  if (s.shape == "none") return;
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cell->pixels) + y * cell->pitch);
    for (int x = 0; x < s.w; ++x) {
      // Sampled at the centre of the pixel, hence the half.
      const float d = Distance(s, x + 0.5f, y + 0.5f);
      // Turns distance into coverage over one pixel: 1 at half a pixel inside, 0.5 on the edge, 0
      // at half a pixel outside. This is what smooths the outline.
      const float outer = std::clamp(0.5f - d, 0.f, 1.f);
      if (outer <= 0) continue;
      Rgba c{};
      if (s.strokeWidth > 0 && s.stroke.a > 0) {
        // The fill is the same shape drawn in by the stroke's width, so the stroke lies inside the
        // outline and does not make the sprite larger. The stroke colour covers the whole shape
        // and the fill goes over it, so a translucent fill lets the stroke colour show through.
        const float inner = std::clamp(0.5f - (d + s.strokeWidth), 0.f, 1.f);
        Rgba stroke = s.stroke;
        stroke.a *= outer;
        Rgba fill = FillAt(s, x + 0.5f, y + 0.5f);
        fill.a *= inner;
        c = Over(fill, stroke);
      } else {
        c = FillAt(s, x + 0.5f, y + 0.5f);
        c.a *= outer;
      }
      row[x] = Pack(c);
    }
  }
}

// Shifts the emoji's colours towards the tint, keeping its shading.
void Tint(SDL_Surface* e, Rgba tint, float amount) {
  for (int y = 0; y < e->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(e->pixels) + y * e->pitch);
    for (int x = 0; x < e->w; ++x) {
      uint32_t p = row[x];
      float r = ((p >> 16) & 0xFF) / 255.f, g = ((p >> 8) & 0xFF) / 255.f, b = (p & 0xFF) / 255.f;
      // Brightness of the pixel, raised by 1.35 and capped at 1, so that the tint does not turn
      // out too dark: a mid grey of 0.5 gives 0.675.
      float lum = std::min(1.f, (0.3f * r + 0.59f * g + 0.11f * b) * 1.35f);
      // An amount of 0 keeps the channel, and 1 replaces it with the tint at the pixel's
      // brightness. Alpha is passed through unchanged, so the emoji keeps its outline.
      auto mix = [&](float c, float t) { return c + (t * lum - c) * amount; };
      Rgba out{mix(r, tint.r), mix(g, tint.g), mix(b, tint.b), ((p >> 24) & 0xFF) / 255.f};
      row[x] = Pack(out);
    }
  }
}

void Flip(SDL_Surface* e) {
  for (int y = 0; y < e->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(e->pixels) + y * e->pitch);
    // Reverses the w pixels of the row and not the whole pitch, which may include padding.
    std::reverse(row, row + e->w);
  }
}

void DrawEmoji(const SpriteRecipe& s, FontSet& fonts, SDL_Surface* cell) {
  if (s.emoji.empty()) return;
  // Taken from the shorter side: a 64 × 64 cell at the default scale asks for 58 pixels.
  const int target = static_cast<int>(std::lround(std::min(s.w, s.h) * s.emojiScale));
  SDL_Surface* e = fonts.RenderEmoji(s.emoji, target);
  if (!e) throw std::runtime_error("sprite " + s.name + ": the emoji font cannot draw " + s.emoji);
  // The glyph's box is a little wider than high; fit it inside the cell.
  if (e->w > s.w || e->h > s.h) {
    float k = std::min(static_cast<float>(s.w) / e->w, static_cast<float>(s.h) / e->h);
    SDL_FreeSurface(e);
    // Drawn again at the smaller size instead of being scaled, which keeps it sharp. The size is
    // cut down to a whole number, not rounded up, so that it stays within the fit.
    e = fonts.RenderEmoji(s.emoji, static_cast<int>(target * k));
  }
  if (s.tintAmount > 0) Tint(e, s.tint, s.tintAmount);
  if (s.flip) Flip(e);
  // With a label, a fifth of the height is kept free at the bottom. At a height of 64 that is 12
  // pixels, so the emoji sits 6 pixels higher.
  const int labelRoom = s.label.empty() ? 0 : s.h / 5;
  BlitOver(e, cell, (s.w - e->w) / 2, (s.h - labelRoom - e->h) / 2, 1);
  SDL_FreeSurface(e);
}

void DrawLabel(const SpriteRecipe& s, FontSet& fonts, SDL_Surface* cell) {
  if (s.label.empty()) return;
  // The text is rendered opaque; the label's own alpha is applied once, in the blit at the end.
  SDL_Color colour{static_cast<Uint8>(s.labelColor.r * 255),
                   static_cast<Uint8>(s.labelColor.g * 255),
                   static_cast<Uint8>(s.labelColor.b * 255), 255};
  int size = s.labelSize > 0 ? s.labelSize : std::max(8, static_cast<int>(s.h * 0.5f));
  SDL_Surface* t = nullptr;
  for (;;) {
    t = fonts.RenderPlain(s.label, size, colour, s.bold);
    if (!t) throw std::runtime_error("sprite " + s.name + ": cannot draw its label");
    // Leaves a margin of an eighth of the width, at least 8 pixels: a 64 pixel cell allows 56. A
    // size of 8 or less is accepted even when the text is too wide, which is what ends the loop
    // for a long label. A labelSize from the recipe is also just a starting point and shrinks in
    // the same way.
    if (t->w <= s.w - std::max(8, s.w / 8) || size <= 8) break;
    SDL_FreeSurface(t);
    size = size * 9 / 10;
  }
  // With an emoji above and no shape, the label sits at the bottom; else in the middle.
  const bool under = !s.emoji.empty();
  // Under an emoji, a label on a shape is lifted by a sixteenth of the height, 4 pixels at 64, to
  // stay off the shape's edge.
  const int y = under ? s.h - t->h - (s.shape == "none" ? 0 : s.h / 16) : (s.h - t->h) / 2;
  BlitOver(t, cell, (s.w - t->w) / 2, y, s.labelColor.a);
  SDL_FreeSurface(t);
}

// True for a cell of one opaque colour. `colour` is written even when the answer is false, so use
// it just after a true result.
bool Uniform(SDL_Surface* cell, uint32_t& colour) {
  colour = static_cast<uint32_t*>(cell->pixels)[0];
  if ((colour >> 24) != 0xFF) return false;
  for (int y = 0; y < cell->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cell->pixels) + y * cell->pitch);
    for (int x = 0; x < cell->w; ++x)
      if (row[x] != colour) return false;
  }
  return true;
}

}  // namespace

BuiltAtlas Build(std::string_view description, const std::string& textureName) {
  auto doc = nlohmann::json::parse(description);
  std::vector<SpriteRecipe> recipes;
  std::set<std::string> seen;
  for (auto& j : doc.at("sprites")) {
    SpriteRecipe s = ReadRecipe(j);
    // Names are the keys of the index, so a second sprite of the same name would replace the entry
    // of the first.
    if (!seen.insert(s.name).second) throw std::runtime_error("sprite " + s.name + " listed twice");
    recipes.push_back(std::move(s));
  }
  FontSet fonts;

  // Shelf packing, tallest first, 2 pixels apart.
  constexpr int kWidth = 1024, kPad = 2;
  // Sorts indices instead of the recipes, so packing can go by height while the index and the
  // names keep the order of the description.
  std::vector<size_t> order(recipes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort keeps sprites of equal height in the order of the description, so the same input
  // gives the same layout.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return recipes[a].h > recipes[b].h; });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(recipes.size());
  int x = kPad, y = kPad, shelf = 0;
  for (size_t i : order) {
    const SpriteRecipe& s = recipes[i];
    // Starts a new shelf when the sprite and its padding do not fit. With sprites 400 wide, the
    // first two go to x = 2 and x = 404; the third would need 806 + 400 + 2 = 1208, so it goes to
    // the next shelf.
    if (x + s.w + kPad > kWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    places[i] = {x, y};
    x += s.w + kPad;
    shelf = std::max(shelf, s.h);
  }
  // The last shelf is not yet counted in y, so its height is added here. A description without
  // sprites gives a height of 4.
  const int height = y + shelf + kPad;

  BuiltAtlas out;
  out.texture = std::make_unique<platform::Texture2D>(kWidth, height);
  out.texture->SetName(textureName);
  // The ordered type keeps keys as inserted, so the index follows the description instead of the
  // alphabet.
  nlohmann::ordered_json index;
  index["texture"] = textureName + ".png";
  index["width"] = kWidth;
  index["height"] = height;
  index["sprites"] = nlohmann::ordered_json::object();
  auto& pixels = out.texture->pixels();
  for (size_t i = 0; i < recipes.size(); ++i) {
    const SpriteRecipe& s = recipes[i];
    SDL_Surface* cell = NewSurface(s.w, s.h);
    DrawShape(s, cell);
    DrawEmoji(s, fonts, cell);
    DrawLabel(s, fonts, cell);
    nlohmann::ordered_json e;
    e["x"] = places[i].x;
    e["y"] = places[i].y;
    e["w"] = s.w;
    e["h"] = s.h;
    if (!s.border.empty()) e["border"] = s.border;
    uint32_t solid;
    // Sprites of one opaque colour also carry that colour in the index, as channels from 0 to 1.
    // The test runs on the finished cell, so an emoji or a label normally rules it out.
    if (Uniform(cell, solid))
      e["solid"] = {((solid >> 16) & 0xFF) / 255.0, ((solid >> 8) & 0xFF) / 255.0,
                    (solid & 0xFF) / 255.0, 1.0};
    for (int cy = 0; cy < s.h; ++cy) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cell->pixels) + cy * cell->pitch);
      for (int cx = 0; cx < s.w; ++cx) {
        uint32_t p = row[cx];
        // Four bytes per pixel and rows of kWidth pixels, counted from the sprite's place on the
        // sheet.
        size_t o = (static_cast<size_t>(places[i].y + cy) * kWidth + places[i].x + cx) * 4;
        pixels[o] = (p >> 16) & 0xFF;
        pixels[o + 1] = (p >> 8) & 0xFF;
        pixels[o + 2] = p & 0xFF;
        pixels[o + 3] = (p >> 24) & 0xFF;
      }
    }
    SDL_FreeSurface(cell);
    index["sprites"][s.name] = std::move(e);
    out.names.push_back(s.name);
  }
  out.indexJson = index.dump(1) + "\n";
  return out;
}

}  // namespace atlas
