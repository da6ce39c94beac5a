// The share views on the game's own UI with the scripted server behind the network layer, and
// a stand-in for the front end's screen reader that notes every region asked for.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "features/share/ShareImgPanelView.h"
#include "launch/ShareViewBindings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScreenCapture.h"
#include "platform/image/Png.h"
#include "session/SessionFixture.h"

namespace share_test {

// A texture of one colour.
inline std::shared_ptr<platform::Texture2D> Filled(int w, int h, platform::Rgba8 colour) {
  auto t = std::make_shared<platform::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, colour);
  return t;
}

class ShareTest : public session_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // After the process reset: the views' declarations and hooks, then the binding scan.
    game::RegisterShareViews();
    game::InitCustomAttributes().Init();
    platform::ScreenCapture::SetProvider({});
  }
  void TearDown() override {
    platform::ScreenCapture::SetProvider({});
    SessionTest::TearDown();
  }

  // The screen as one colour; every read is noted.
  void InstallScreen(platform::Rgba8 colour) {
    platform::ScreenCapture::SetProvider([this, colour](int x, int y, int w, int h) {
      reads.push_back({x, y, w, h});
      auto t = Filled(w, h, colour);
      return std::make_unique<platform::Texture2D>(*t);
    });
  }

  std::string SavedScreenPath() const {
    return platform::Application::persistentDataPath() + game::ShareImgPanelView::kSavedScreenFile;
  }
  std::unique_ptr<platform::Texture2D> SavedScreen() const {
    std::string bytes;
    if (!platform::ReadFileText(SavedScreenPath(), bytes)) return nullptr;
    return platform::DecodePng(bytes);
  }

  // The QR service's page requests so far.
  size_t QrRequests() const {
    size_t n = 0;
    for (const auto& r : net.RequestsTo(""))
      if (r.url.find("api/qrcode/code") != std::string::npos) ++n;
    return n;
  }

  std::vector<game::ScreenRegion> reads;
};

}  // namespace share_test
