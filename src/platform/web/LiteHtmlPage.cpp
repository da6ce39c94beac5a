/*
 * Turns HTML into a document that can be laid out and painted, acting as the container litehtml
 * calls back for fonts, pictures, style sheets and drawing. litehtml works in whole CSS pixels
 * while the painter and fonts work in screen pixels; Px, Css and Map convert between them with the
 * current scale. Build parses the page, and the parse requests its style sheets. Each arriving
 * sheet asks for another Build, a picture only for another layout; both are carried out by the
 * next Layout call. Fetched parts are kept by address across rebuilds, so a second parse does not
 * request them again.
 */
#include "platform/web/LiteHtmlPage.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Png.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"
#include "platform/web/MasterStyle.h"

namespace platform::web {
namespace {

// One context serves every page, so the master style sheet is parsed once, on first use.
litehtml::context& Context() {
  static litehtml::context* context = [] {
    auto* c = new litehtml::context();  // lives for the process: documents refer to it
    c->load_master_stylesheet(kMasterStyle);
    return c;
  }();
  return *context;
}

// Requires a host as well as the scheme, so data: references and the like are never sent to the
// HTTP client.
bool IsWebAddress(const std::string& address) {
  litehtml::url u(address);
  std::string scheme = u.scheme();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (scheme == "http" || scheme == "https") && u.has_authority();
}

// A style sheet or a picture of the page: within the page's time limit, at most `maxBytes`.
HttpRequest PartRequest(const std::string& address, const PageLimits& limits, uint64_t maxBytes) {
  HttpRequest request;
  request.url = address;
  request.timeoutSeconds = limits.timeoutSeconds;
  request.stallTimeoutSeconds = limits.timeoutSeconds;
  request.maxBodyBytes = static_cast<int64_t>(maxBytes);
  return request;
}

WebColor ToColor(const litehtml::web_color& c) {
  return {c.red, c.green, c.blue, c.alpha};
}

// Closing punctuation stays with the glyph before it, so no line starts with "，".
bool IsClosingPunctuation(char32_t cp) {
  static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'；', U'：', U'！', U'？', U'）',
                                          U'》', U'」', U'』', U'”',  U'’',  U'】', U'〕', U'…'};
  return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

// Opening punctuation stays with the glyph after it, so no line ends with "“".
bool IsOpeningPunctuation(char32_t cp) {
  static constexpr char32_t kOpening[] = {U'“', U'‘', U'（', U'《', U'「', U'『', U'【', U'〔'};
  return std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening);
}

// `from` and `to` are byte offsets and must fall on code point boundaries, as those NextCodePoint
// leaves do.
void AppendUtf8(std::string& out, std::string_view text, size_t from, size_t to) {
  out.append(text.substr(from, to - from));
}

// A width in whole pixels for the PNG's IHDR, read before decoding so a picture claiming a
// huge size is never allocated.
bool PngSize(const std::string& bytes, uint32_t& w, uint32_t& h) {
  // A PNG opens with an 8-byte signature and a 4-byte chunk length, so the IHDR name sits at 12,
  // the width at 16 and the height at 20; 24 bytes are the least that hold both.
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return false;
  auto be = [&](size_t at) {
    // Big-endian, each byte widened through unsigned char so that one above 0x7F does not spread
    // its sign: 00 00 01 40 reads as 320.
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
  };
  w = be(16);
  h = be(20);
  return true;
}

// Starts at 1, so no decoded picture shares the 0 of an empty WebImage.
uint64_t NextImageId() {
  static uint64_t id = 0;
  return ++id;
}

// What litehtml's hdc carries through a draw.
struct DrawTarget {
  WebPainter* painter;
  int x, y;  // the page's corner on the painter
};

class LiteHtmlPage final : public WebDocument, public litehtml::document_container {
 public:
  LiteHtmlPage(std::string html, std::string url, std::shared_ptr<WebFonts> fonts,
               const PageLimits& limits)
      : html_(std::move(html)), url_(std::move(url)), fonts_(std::move(fonts)), limits_(limits) {
    // The shape is checked before litehtml sees the page; a refusal throws, which the caller takes
    // as a failed load.
    if (std::string why = CheckPageShape(html_, limits_.shape); !why.empty())
      throw std::runtime_error("the page is refused: " + why);
    // Parsed here rather than in the first Layout, because parsing is what discovers the linked
    // sheets and ready() must already know about them.
    Build(WebView::PageScale());
  }

  ~LiteHtmlPage() override {
    // The callbacks hold `this`, so every request is aborted first; the document goes next, while
    // the container it refers to is still whole.
    for (auto& [address, sheet] : sheets_) sheet.operation.Abort();
    for (auto& [address, image] : images_) image.operation.Abort();
    document_.reset();
  }

  // ---- WebDocument ----

  bool ready() const override { return pendingSheets_ == 0; }

  bool TakeChanged() override { return std::exchange(changed_, false); }

  int Layout(int width, float scale) override {
    // A new scale needs a new parse because font sizes and the cached text widths were worked out
    // with the old one. A failed rebuild throws out of Layout.
    if (rebuild_ || scale != scale_) Build(scale);
    // 1080 screen pixels at scale 3 give 360 CSS pixels; a fraction is cut off, and the width
    // never falls below 1.
    cssWidth_ = std::max(1, static_cast<int>(width / scale_));
    document_->render(cssWidth_);
    empty_ = !ShowsAnything();
    return Px(document_->height());
  }

  bool empty() const override { return empty_; }

  void Draw(WebPainter& painter, int x, int y, const WebRect& clip) override {
    // Lives on the stack for this one draw; litehtml carries its address as the opaque handle, and
    // drawing_ gives it to the clip callbacks, which receive no handle.
    DrawTarget target{&painter, x, y};
    drawing_ = &target;
    // The start is rounded down, so the size is rounded up with one pixel to spare. At scale 3,
    // rows 101 to 301 start at 33; 67 more would end at 300, and the extra one covers the last
    // row.
    litehtml::position c(static_cast<int>(clip.x / scale_), static_cast<int>(clip.y / scale_),
                         static_cast<int>(std::ceil(clip.width / scale_)) + 1,
                         static_cast<int>(std::ceil(clip.height / scale_)) + 1);
    // Drawn at 0, 0: the page's corner is added in screen pixels by each callback, which keeps it
    // out of the CSS rounding.
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&target), 0, 0, &c);
    // Closes clips litehtml left open, so the painter gets its clip stack back as it was.
    for (; openClips_ > 0; --openClips_) painter.PopClip();
    drawing_ = nullptr;
  }

  std::string LinkAt(int x, int y) override {
    const int cx = static_cast<int>(x / scale_), cy = static_cast<int>(y / scale_);
    litehtml::element::ptr el = document_->root()->get_element_by_point(cx, cy, cx, cy);
    // The point usually hits something inside the link, such as its text, so the search climbs to
    // the nearest enclosing "a". An empty href gives no address; resolved, it would point back at
    // the page.
    for (; el; el = el->parent()) {
      const char* tag = el->get_tagName();
      if (tag && std::strcmp(tag, "a") == 0) {
        const char* href = el->get_attr("href");
        return href && *href ? Resolve(href) : std::string();
      }
    }
    return {};
  }

  // ---- document_container: fonts and text ----

  litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    Font f;
    f.face.pixelSize = std::max(1, Px(size));
    f.face.bold = weight >= 600;
    f.face.italic = italic == litehtml::fontStyleItalic;
    f.underline = decoration & litehtml::font_decoration_underline;
    f.lineThrough = decoration & litehtml::font_decoration_linethrough;
    f.metrics = fonts_->Metrics(f.face);
    if (fm) {
      fm->ascent = Css(f.metrics.ascent);
      fm->descent = Css(f.metrics.descent);
      // The sum of the two rounded parts, so the three values agree: at scale 3, 20 and 5 become 7
      // and 2, giving 9, while rounding 25 directly would give 8.
      fm->height = fm->ascent + fm->descent;
      fm->x_height = std::max(1, Css(f.metrics.xHeight));
      // Spaces need drawing only where an underline or strike-through has to run across them.
      fm->draw_spaces = f.underline || f.lineThrough;
    }
    fontList_.push_back(std::move(f));
    // The handle is the position plus one, which leaves 0 for "no font" and stays valid when the
    // list grows and moves its elements.
    return fontList_.size();
  }

  void delete_font(litehtml::uint_ptr) override {}  // all go with the document

  int text_width(const char* text, litehtml::uint_ptr font) override {
    Font* f = FontOf(font);
    if (!f) return 0;
    // Each distinct text is measured once per font. The stored width is in CSS pixels and holds
    // for one scale only; Build throws the cache away with the font list.
    auto [it, added] = f->widths.try_emplace(text, 0);
    if (added) it->second = Css(fonts_->TextWidth(text, f->face));
    return it->second;
  }

  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override {
    Font* f = FontOf(font);
    if (!f || !text || !*text) return;
    auto& t = *reinterpret_cast<DrawTarget*>(hdc);
    // litehtml's text box ends at the font's descent below the baseline.
    const int baseline = t.y + Px(pos.bottom() - Css(f->metrics.descent));
    const int x = t.x + Px(pos.x);
    // At scale 3 with the page at 0, a box ending at 20 and a descent of 5 (2 in CSS pixels) put
    // the baseline at 54; an ascent of 20 then starts the text at 34.
    t.painter->DrawText(text, f->face, ToColor(color), x, baseline - f->metrics.ascent);
    const int thickness = std::max(1, f->face.pixelSize / 16);
    // The difference of the two rounded edges, not a rounded width, so lines under neighbouring
    // words meet without a gap or overlap.
    const int width = Px(pos.right()) - Px(pos.x);
    if (f->underline)
      t.painter->FillRect({x, baseline + thickness, width, thickness}, ToColor(color));
    if (f->lineThrough)
      t.painter->FillRect({x, baseline - f->metrics.xHeight / 2, width, thickness}, ToColor(color));
  }

  // Multiplied before dividing, since 96 / 72 alone would be 1 in integers: 12 pt gives 16, and 10
  // pt gives 13 with the fraction dropped.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return "sans-serif"; }

  // Words break at spaces and between wide glyphs (Chinese has no spaces between words).
  void split_text(const char* text, const std::function<void(const char*)>& on_word,
                  const std::function<void(const char*)>& on_space) override {
    std::string_view s(text);
    std::string word;
    bool wordIsWide = false;
    bool opening = false;  // the word so far is an opening mark: the next glyph joins it
    // Hands over the word collected so far, if there is one, and resets the state for the next.
    auto flush = [&] {
      if (!word.empty()) on_word(word.c_str());
      word.clear();
      wordIsWide = false;
      opening = false;
    };
    size_t i = 0;
    while (i < s.size()) {
      const size_t start = i;
      const char32_t cp = NextCodePoint(s, i);
      // White space ends the word and is reported one character at a time, never as a run.
      if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r') {
        flush();
        std::string space(s.substr(start, i - start));
        on_space(space.c_str());
      } else if (Text::IsWideGlyph(cp) || IsOpeningPunctuation(cp)) {
        // A closing mark joins the word already open and then ends it, so no break can fall
        // between the two.
        if (IsClosingPunctuation(cp) && !word.empty()) {
          AppendUtf8(word, s, start, i);
          flush();
          continue;
        }
        // A wide glyph starts its own word unless an opening mark waits for it: "《中文ab" splits
        // into "《中", "文" and "ab".
        if (!opening) flush();
        AppendUtf8(word, s, start, i);
        opening = IsOpeningPunctuation(cp);
        wordIsWide = true;
      } else {
        // Narrow characters gather into one word, but not onto a finished wide glyph.
        if (wordIsWide && !opening) flush();
        opening = false;
        wordIsWide = false;
        AppendUtf8(word, s, start, i);
      }
    }
    flush();
  }

  void transform_text(std::string& text, litehtml::text_transform tt) override {
    for (size_t i = 0; i < text.size(); ++i) {
      // Goes byte by byte; the unsigned view matters because toupper and tolower are undefined for
      // negative values. Capitalizing looks only for a preceding space: "new game" becomes "New
      // Game".
      auto& c = reinterpret_cast<unsigned char&>(text[i]);
      if (tt == litehtml::text_transform_uppercase ||
          (tt == litehtml::text_transform_capitalize && (i == 0 || text[i - 1] == ' ')))
        c = static_cast<unsigned char>(std::toupper(c));
      else if (tt == litehtml::text_transform_lowercase)
        c = static_cast<unsigned char>(std::tolower(c));
    }
  }

  // ---- document_container: boxes ----

  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
    auto& t = *reinterpret_cast<DrawTarget*>(hdc);
    const WebRect box = Map(t, marker.pos);
    const WebColor color = ToColor(marker.color);
    switch (marker.marker_type) {
      case litehtml::list_style_type_none:
        return;
      case litehtml::list_style_type_disc:
        t.painter->FillEllipse(box, color);
        return;
      case litehtml::list_style_type_circle: {
        t.painter->FillEllipse(box, color);
        // The ring is a filled ellipse with a white one laid over its middle: a 20-pixel box has
        // an inset of 4, leaving a white centre 12 wide.
        const int inset = std::max(1, box.width / 5);
        t.painter->FillEllipse(
            {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
            {255, 255, 255, 255});
        return;
      }
      case litehtml::list_style_type_square:
        t.painter->FillRect(box, color);
        return;
      default: {
        // Numbered: the number ends just before the item's text.
        Font* f = FontOf(marker.font);
        if (!f) return;
        const std::string label = std::to_string(marker.index) + ".";
        // Measured directly in screen pixels, unlike text_width, because the label is placed in
        // screen pixels from the box's right edge.
        const int width = fonts_->TextWidth(label, f->face);
        const int baseline = t.y + Px(marker.pos.bottom());
        t.painter->DrawText(label, f->face, color, box.right() - width,
                            baseline - f->metrics.ascent);
        return;
      }
    }
  }

  void load_image(const char* src, const char* baseurl, bool) override {
    const std::string address = Resolve(src, baseurl);
    // One request per address, however often the page uses it or is parsed again; a failed picture
    // also keeps its entry and is not tried again.
    if (address.empty() || images_.count(address)) return;
    Image& image = images_[address];
    // The new entry is already counted, hence ">": with a limit of 10 the eleventh picture gets an
    // entry but no request.
    if (images_.size() > limits_.maxImages || !IsWebAddress(address)) {
      image.done = true;
      return;
    }
    HttpClient* http = HttpClient::Current();
    if (!http) {
      image.done = true;
      return;
    }
    image.operation = http->Send(PartRequest(address, limits_, limits_.maxImageBytes));
    image.operation.OnCompleted([this, address](const HttpResponse& r) {
      Image& done = images_[address];
      done.done = true;
      // Set on failure too. A picture changes sizes but not the parse, so rebuild_ stays as it is
      // and the next Layout only renders again.
      changed_ = true;
      uint32_t w = 0, h = 0;
      // The size claimed in the header is checked before DecodePng, which would otherwise have to
      // make room for it.
      if (!r.ok() || !PngSize(r.text, w, h) || w == 0 || h == 0 ||
          w > static_cast<uint32_t>(limits_.maxImageSide) ||
          h > static_cast<uint32_t>(limits_.maxImageSide)) {
        Debug::LogWarning("WebView: 图片无法显示: " + address);
        return;
      }
      try {
        done.picture = {NextImageId(), std::shared_ptr<const Texture2D>(DecodePng(r.text))};
      } catch (const std::exception& e) {
        Debug::LogWarning("WebView: 图片无法显示: " + address + ": " + e.what());
      }
    });
  }

  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override {
    const Image* image = ImageOf(src, baseurl);
    if (!image || !image->picture.texture) {
      // Until the picture is here it takes up no space; its arrival sets changed_, and the next
      // layout asks for the size again.
      sz.width = sz.height = 0;
      return;
    }
    // A picture's pixels are CSS pixels, as in a browser.
    sz.width = image->picture.texture->width();
    sz.height = image->picture.texture->height();
  }

  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    auto& t = *reinterpret_cast<DrawTarget*>(hdc);
    const WebRect clip = Map(t, bg.clip_box);
    if (bg.image.empty()) {
      // Marks just this fill as the page's own background, so that ShowsAnything can leave it out
      // of its count.
      if (counting_) *counting_ = bg.is_root;
      if (bg.color.alpha > 0) t.painter->FillRect(clip, ToColor(bg.color));
      if (counting_) *counting_ = false;
      return;
    }
    const Image* image = ImageOf(bg.image.c_str(), bg.baseurl.c_str());
    if (!image || !image->picture.texture || bg.image_size.width <= 0 || bg.image_size.height <= 0)
      return;
    const int w = Px(bg.image_size.width), h = Px(bg.image_size.height);
    const int x0 = t.x + Px(bg.position_x), y0 = t.y + Px(bg.position_y);
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_y;
    t.painter->PushClip(clip);
    // Steps back by whole tiles to one starting at or before the clip's edge. Size 30, origin 50
    // and edge 0 give -10; origin 10 and edge 100 give 70, where the division yields -3.
    auto first = [](int origin, int size, int from) {
      return origin - ((origin - from) / size + 1) * size;
    };
    const int startX = repeatX ? first(x0, w, clip.x) : x0;
    const int startY = repeatY ? first(y0, h, clip.y) : y0;
    // Without repetition the end lies one past the start, so the loop runs once along that axis.
    const int endX = repeatX ? clip.right() : x0 + 1;
    const int endY = repeatY ? clip.bottom() : y0 + 1;
    // Caps the draws for one background, since a tiny picture repeated over a tall box could
    // otherwise need an enormous number.
    int tiles = 0;
    for (int y = startY; y < endY && tiles < 4096; y += h)
      for (int x = startX; x < endX && tiles < 4096; x += w, ++tiles)
        t.painter->DrawImage(image->picture, {x, y, w, h});
    t.painter->PopClip();
  }

  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                    const litehtml::position& pos, bool) override {
    auto& t = *reinterpret_cast<DrawTarget*>(hdc);
    const WebRect box = Map(t, pos);
    // Whatever style counts as visible is drawn as a solid bar along its side, measured inwards
    // from the box edge. Left and right come last and therefore cover the corners.
    auto visible = [](const litehtml::border& side) {
      return side.width > 0 && side.style != litehtml::border_style_none &&
             side.style != litehtml::border_style_hidden;
    };
    if (visible(b.top))
      t.painter->FillRect({box.x, box.y, box.width, Px(b.top.width)}, ToColor(b.top.color));
    if (visible(b.bottom)) {
      const int h = Px(b.bottom.width);
      t.painter->FillRect({box.x, box.bottom() - h, box.width, h}, ToColor(b.bottom.color));
    }
    if (visible(b.left))
      t.painter->FillRect({box.x, box.y, Px(b.left.width), box.height}, ToColor(b.left.color));
    if (visible(b.right)) {
      const int w = Px(b.right.width);
      t.painter->FillRect({box.right() - w, box.y, w, box.height}, ToColor(b.right.color));
    }
  }

  // Boxes with hidden overflow clip what they hold.
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                bool) override {
    // litehtml passes no handle here, so the painter comes from drawing_, and outside a Draw the
    // call does nothing. openClips_ counts the pushes so that Draw can undo what remains.
    if (!drawing_) return;
    drawing_->painter->PushClip(Map(*drawing_, pos));
    ++openClips_;
  }
  void del_clip() override {
    if (!drawing_ || openClips_ == 0) return;
    drawing_->painter->PopClip();
    --openClips_;
  }

  void get_client_rect(litehtml::position& client) const override {
    // The height is nominal, a 16:9 portrait screen: 360 wide gives 640. It does not follow the
    // real viewport.
    client = litehtml::position(0, 0, cssWidth_, cssWidth_ * 16 / 9);
  }

  // ---- document_container: the page around ----

  void set_caption(const char*) override {}
  void set_base_url(const char* base) override {
    // Resolved against the page's address, not an earlier base: a relative base such as "assets/"
    // would otherwise be applied again on every rebuild.
    if (base && *base) baseUrl_ = Resolve(base, url_.c_str());
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}

  void import_css(std::string& text, const std::string& href, std::string& baseurl) override {
    const std::string address = Resolve(href.c_str(), baseurl.c_str());
    // From here on litehtml resolves the sheet's own references against the sheet's address
    // instead of the page's.
    baseurl = address;
    // On a rebuild the kept text is returned at once. For a sheet still on its way, or one that
    // failed, it is empty and no second request goes out.
    if (auto it = sheets_.find(address); it != sheets_.end()) {
      text = it->second.text;
      return;
    }
    Sheet& sheet = sheets_[address];
    HttpClient* http = HttpClient::Current();
    // The entry stays with empty text and pendingSheets_ is not raised, so a refused sheet cannot
    // keep the page from becoming ready.
    if (sheets_.size() > limits_.maxStyleSheets || !IsWebAddress(address) || !http) return;
    // Holds ready() at false until the callback lowers it, on success and failure alike. `text`
    // stays empty meanwhile, so this parse goes on without the sheet.
    ++pendingSheets_;
    sheet.operation = http->Send(PartRequest(address, limits_, limits_.maxStyleSheetBytes));
    sheet.operation.OnCompleted([this, address](const HttpResponse& r) {
      if (r.ok())
        sheets_[address].text = r.text;
      else
        Debug::LogWarning("WebView: 样式表无法加载: " + address + ": " + r.error);
      --pendingSheets_;
      // The page is parsed again with the sheet in place.
      rebuild_ = true;
      changed_ = true;
    });
  }

  std::shared_ptr<litehtml::element> create_element(
      const char*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null leaves every tag to litehtml's own elements.
    return nullptr;
  }

  void get_media_features(litehtml::media_features& media) const override {
    litehtml::position client;
    // Media queries see the same nominal page as the layout does.
    get_client_rect(client);
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
  }

  void get_language(std::string& language, std::string& culture) const override {
    language = "zh";
    culture = "zh-CN";
  }

 private:
  struct Font {
    WebFont face;
    WebFontMetrics metrics;  // screen pixels
    bool underline = false, lineThrough = false;
    std::unordered_map<std::string, int> widths;  // CSS pixels
  };
  struct Sheet {
    std::string text;
    HttpOperation operation;
  };
  struct Image {
    bool done = false;
    WebImage picture;
    HttpOperation operation;
  };

  void Build(float scale) {
    scale_ = scale;
    rebuild_ = false;
    // The document goes before the fonts, since it holds handles into that list. sheets_ and
    // images_ are left alone so the new parse finds what was already fetched.
    document_.reset();
    fontList_.clear();
    document_ = litehtml::document::createFromUTF8(html_.c_str(), this, &Context());
    if (!document_ || !document_->root()) throw std::runtime_error("the page cannot be parsed");
  }

  // A draw of the whole page that only counts: text, a picture or a box of its own (the
  // page's background does not count).
  bool ShowsAnything() {
    class Counter final : public WebPainter {
     public:
      // The flag raised by draw_background drops the page's own fill, and a fully transparent fill
      // shows nothing either.
      void FillRect(const WebRect&, WebColor c) override { shown += c.a > 0 && !root; }
      void FillEllipse(const WebRect&, WebColor c) override { shown += c.a > 0; }
      void DrawText(std::string_view utf8, const WebFont&, WebColor, int, int) override {
        shown += utf8.find_first_not_of(" \t\r\n") != std::string_view::npos;
      }
      void DrawImage(const WebImage&, const WebRect&) override { ++shown; }
      void PushClip(const WebRect&) override {}
      void PopClip() override {}
      int shown = 0;
      bool root = false;
    } counter;
    counting_ = &counter.root;
    // Runs the ordinary Draw over the full page height, so what counts as shown is exactly what a
    // painter would be told to draw.
    Draw(counter, 0, 0, {0, 0, Px(cssWidth_), Px(std::max(1, document_->height()))});
    counting_ = nullptr;
    // A picture not yet decoded draws nothing, so any known picture counts as content; a page made
    // of one picture would otherwise be judged empty at its first layout.
    return counter.shown > 0 || !images_.empty();
  }

  // Both conversions round to the nearest whole pixel, so a trip there and back need not return
  // the same number: at scale 1.5, 5 screen pixels become 3 CSS pixels and then 5, but 4 become 3
  // and then 5.
  int Px(int css) const { return static_cast<int>(std::lround(css * scale_)); }
  int Css(int px) const { return static_cast<int>(std::lround(px / scale_)); }

  WebRect Map(const DrawTarget& t, const litehtml::position& p) const {
    // Rounds the edges and takes the size from them, so boxes that touch in CSS still touch on
    // screen. At scale 1.5 a box from 1 to 2 covers 2 to 3, and its neighbour starts at 3.
    const int x = Px(p.x), y = Px(p.y);
    return {t.x + x, t.y + y, Px(p.right()) - x, Px(p.bottom()) - y};
  }

  Font* FontOf(litehtml::uint_ptr handle) {
    // Undoes the plus one of create_font; 0 or a number past the list gives null, which the
    // callers check.
    return handle >= 1 && handle <= fontList_.size() ? &fontList_[handle - 1] : nullptr;
  }

  const Image* ImageOf(const char* src, const char* baseurl) const {
    auto it = images_.find(Resolve(src, baseurl));
    return it == images_.end() ? nullptr : &it->second;
  }

  std::string Resolve(const char* reference, const char* base = nullptr) const {
    if (!reference) return {};
    // A base given by the caller wins, then the page's declared base, then its own address:
    // "a.png" on a page at /p/x.html becomes /p/a.png.
    const std::string from =
        base && *base ? std::string(base) : (baseUrl_.empty() ? url_ : baseUrl_);
    return litehtml::resolve(litehtml::url(from), litehtml::url(std::string(reference))).string();
  }

  std::string html_;
  std::string url_;
  std::string baseUrl_;
  std::shared_ptr<WebFonts> fonts_;
  PageLimits limits_;
  float scale_ = 1;
  int cssWidth_ = 360;
  bool empty_ = true;
  bool changed_ = false;
  bool rebuild_ = false;
  int pendingSheets_ = 0;
  std::vector<Font> fontList_;
  DrawTarget* drawing_ = nullptr;
  bool* counting_ = nullptr;  // while ShowsAnything draws: set around the page's background
  int openClips_ = 0;
  std::map<std::string, Sheet> sheets_;
  std::map<std::string, Image> images_;
  litehtml::document::ptr document_;
};

}  // namespace

std::unique_ptr<WebDocument> MakeLiteHtmlPage(const std::string& html, const std::string& url,
                                              std::shared_ptr<WebFonts> fonts,
                                              const PageLimits& limits) {
  return std::make_unique<LiteHtmlPage>(html, url, std::move(fonts), limits);
}

WebDocumentFactory LiteHtmlFactory(std::shared_ptr<WebFonts> fonts, PageLimits limits) {
  // The fonts are shared by every page the factory makes, so they are copied into each call rather
  // than moved out of the closure.
  return [fonts = std::move(fonts), limits](const std::string& html, const std::string& url) {
    return MakeLiteHtmlPage(html, url, fonts, limits);
  };
}

}  // namespace platform::web
