// Web views: a shown, loaded page drawn over its node, inside the view's margins, through the
// renderer's own text, rectangles and textures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/render/PolygonSpans.h"
#include "platform/render/RawTextures.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/WebPageText.h"
#include "platform/ui/WebView.h"

namespace platform::render {
namespace {

SDL_Rect ToSdl(const WebRect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Keeps a stack of clip rectangles whose bottom is the shown area. Each pushed one is already cut
// to the one below, so the top alone is the clip in force. The destructor removes the renderer's
// clip altogether rather than restoring an earlier one.
class SdlWebPainter final : public WebPainter {
 public:
  SdlWebPainter(Renderer::Impl& r, SDL_Rect clip) : r_(r) { clips_.push_back(clip); }
  ~SdlWebPainter() override { r_.SetClipRect(nullptr); }

  // The constructor only stores the clip; this must run before the first drawing call.
  void Begin() { r_.SetClipRect(&clips_.back()); }

  void FillRect(const WebRect& rect, WebColor c) override {
    if (c.a == 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_Rect box = ToSdl(rect);
    if (!Visible(box)) return;
    SDL_SetRenderDrawBlendMode(r_.sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_.sdl, c.r, c.g, c.b, c.a);
    r_.RenderFillRect(&box);
    ++r_.stats.drawCalls;
  }

  void FillEllipse(const WebRect& rect, WebColor c) override {
    if (c.a == 0 || rect.width <= 0 || rect.height <= 0 || !Visible(ToSdl(rect))) return;
    // The ellipse is drawn as a 24-sided polygon, a corner every 15 degrees. For a 100 × 50 box at
    // the origin, corner 0 is (100, 25) and corner 6 is (50, 50).
    constexpr int kSides = 24;
    SDL_FPoint pts[kSides];
    const float cx = rect.x + rect.width / 2.f, cy = rect.y + rect.height / 2.f;
    for (int i = 0; i < kSides; ++i) {
      const float a = static_cast<float>(i) * 6.2831853f / kSides;
      pts[i] = {cx + std::cos(a) * rect.width / 2.f, cy + std::sin(a) * rect.height / 2.f};
    }
    // The spans pass through the renderer's shared scratch, so nothing that uses it may come
    // between these two calls.
    ConvexSpans(pts, kSides, r_.width, r_.height, r_.spanScratch);
    r_.FillSpans({c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f});
  }

  void DrawText(std::string_view utf8, const WebFont& font, WebColor c, int x, int top) override {
    if (c.a == 0 || utf8.empty()) return;
    // The text's size is unknown until it is rendered, so the test uses a generous height (32 for
    // a 16-pixel font) and a practically endless width. It skips text above, below or to the right
    // of the clip.
    const int lineHeight = font.pixelSize * 2;
    if (!Visible({x, top, 1 << 20, lineHeight})) return;
    std::string& key = r_.keyScratch;
    char head[64];
    // Size, style and colour are part of the key because they are baked into the texture. The text
    // comes last, so a bar inside it cannot be mistaken for a separator.
    std::snprintf(head, sizeof head, "\x02web|%d|%d%d|%02x%02x%02x%02x|", font.pixelSize, font.bold,
                  font.italic, c.r, c.g, c.b, c.a);
    key = head;
    key.append(utf8);
    auto it = r_.texts.find(key);
    // A failed rendering is stored too, with no texture, so the same text is not tried again while
    // its entry remains.
    if (it == r_.texts.end()) {
      Renderer::Impl::TextEntry e;
      if (SDL_Surface* s = RenderWebText(*r_.fonts, utf8, font, c)) {
        e.texture = SDL_CreateTextureFromSurface(r_.sdl, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      }
      ++r_.stats.textUploads;
      it = r_.texts.emplace(key, e).first;
    }
    Renderer::Impl::TextEntry& e = it->second;
    e.lastUsed = r_.frame;
    if (!e.texture) return;
    SDL_Rect dst{x, top, e.w, e.h};
    r_.RenderCopy(e.texture, nullptr, &dst);
    ++r_.stats.drawCalls;
  }

  void DrawImage(const WebImage& image, const WebRect& dst) override {
    if (!image.texture || dst.width <= 0 || dst.height <= 0) return;
    SDL_Rect box = ToSdl(dst);
    if (!Visible(box)) return;
    Renderer::Impl::WebPicture& e = r_.webImages[image.id];
    // The picture is fetched once for each image id and kept in the entry for later frames.
    if (!e.picture) e.picture = RawTextures::Picture(image.texture);
    e.lastUsed = r_.frame;
    SDL_Texture* texture = r_.PictureTexture(e.picture.handle);
    if (!texture) return;
    // Modulation stays set on a texture between draws, so it is reset to show the image unchanged.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    r_.RenderCopy(texture, nullptr, &box);
    ++r_.stats.drawCalls;
  }

  void PushClip(const WebRect& rect) override {
    SDL_Rect r = ToSdl(rect), cut{0, 0, 0, 0};
    // Disjoint rectangles leave an empty clip, for which Visible rejects every box.
    if (!SDL_IntersectRect(&r, &clips_.back(), &cut)) cut = {0, 0, 0, 0};
    clips_.push_back(cut);
    Begin();
  }

  void PopClip() override {
    // The bottom clip is never popped, so clips_.back() stays valid even after an unmatched call.
    if (clips_.size() > 1) clips_.pop_back();
    Begin();
  }

 private:
  bool Visible(const SDL_Rect& box) const {
    SDL_Rect cut;
    return SDL_IntersectRect(&box, &clips_.back(), &cut) == SDL_TRUE;
  }

  Renderer::Impl& r_;
  std::vector<SDL_Rect> clips_;
};

}  // namespace

// Draws nothing unless the view is visible, loaded and at least partly inside the optional clip.
void Renderer::Impl::DrawWebView(WebView& view, const SDL_Rect* clip) {
  if (!view.visible() || view.state() != WebLoadState::Loaded) return;
  WebDocument* doc = view.document();
  if (!doc) return;
  view.LayOut();  // a page that changed since the frame's layout pass
  const WebRect port = view.viewport();
  SDL_Rect area{port.x, port.y, port.width, port.height}, shown;
  if (clip) {
    if (!SDL_IntersectRect(&area, clip, &shown)) return;
  } else {
    shown = area;
  }
  if (shown.w <= 0 || shown.h <= 0) return;
  SdlWebPainter painter(*this, shown);
  painter.Begin();
  // A page that paints no background of its own shows on white, as in a browser.
  painter.FillRect(port, {255, 255, 255, 255});
  const int scroll = static_cast<int>(std::lround(view.scrollY()));
  // The visible part in page coordinates. With the port's top at 50, the shown area starting at 80
  // and a scroll of 200, it starts at page row 230; the page origin is drawn at -150, so that row
  // lands on screen row 80.
  const WebRect visible{shown.x - port.x, shown.y - port.y + scroll, shown.w, shown.h};
  doc->Draw(painter, port.x, port.y - scroll, visible);
  ++stats.graphics;
}

}  // namespace platform::render
