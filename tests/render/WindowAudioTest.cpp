// The window wrapper on SDL's offscreen video driver (events pushed as SDL would deliver
// them) and the SDL_mixer output on SDL's dummy audio driver.
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/render/SdlAudioOutput.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"

using namespace platform;
using namespace platform::render;
using namespace render_test;

namespace {

// Runs each window test against its own hidden window. Tests push SDL events onto the queue,
// PumpEvents turns them into Input state, and Frames(1) runs an engine frame before that state is
// checked.
class WindowTest : public testing_support::EngineTest {
 protected:
  // The driver variable has to be set before the window is created, because SDL reads it when its
  // video subsystem starts.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EngineTest::SetUp();
    RegisterUiComponents();
    Input::Reset();
    WindowOptions o;
    o.hidden = true;
    window = Window::Create(o);
  }
  // The window goes before the engine it was built on. Input and Screen are static state shared by
  // the whole process, so both are put back for whichever test runs next.
  void TearDown() override {
    window.reset();
    Input::Reset();
    Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  std::string generatedAssetsPath() override { return IDLEFARM_GENERATED_ASSETS; }
  // SDL_PushEvent copies the event into its queue, so passing the address of this by-value
  // parameter is fine.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  // Coordinates are SDL's, with y counted down from the top of the window. For a motion event,
  // `pressed` says whether the left button is held during the move.
  void Mouse(Uint32 type, int x, int y, bool pressed) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y;
      // Motion carries a mask of held buttons, while a button event carries one button and its new
      // state.
      e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
      e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    }
    Push(e);
  }
  std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(WindowTest, OpensPortraitAndTheScreenFollowsItsSize) {
  int w, h;
  window->GetSize(w, h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  window->renderer().DrawFrame();
  EXPECT_EQ(Screen::width(), window->renderer().width());
  EXPECT_EQ(Screen::height(), window->renderer().height());
}

TEST_F(WindowTest, MouseBecomesTouchesWithYUp) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, true);
  ASSERT_TRUE(window->PumpEvents());
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL's y of 200 from the top becomes 960 - 200 = 760 from the bottom.
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 960 - 200}));
  Mouse(SDL_MOUSEMOTION, 150, 260, true);
  window->PumpEvents();
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{150, 960 - 260}));
  Mouse(SDL_MOUSEBUTTONUP, 150, 260, false);
  window->PumpEvents();
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Moving without a button pressed is no drag.
  Mouse(SDL_MOUSEMOTION, 10, 10, false);
  window->PumpEvents();
  Frames(1);
  // Still the place of the release, (150, 700); had the move counted, it would be (10, 950).
  EXPECT_EQ(Input::mousePosition(), (Vector2{150, 960 - 260}));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingIsAQuitRequest) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  Push(k);
  EXPECT_TRUE(window->PumpEvents());
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(window->quitRequested());
  SDL_Event q{};
  q.type = SDL_QUIT;
  Push(q);
  // PumpEvents returns false once a quit has been received; the Escape above left it true.
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, AResizeKeepsThePortraitShape) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = 0;
  // The id of our window: the only one.
  int w, h;
  window->GetSize(w, h);
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 720;
  e.window.data2 = 960;
  // Find the window id through SDL (the wrapper keeps it private).
  SDL_Window* sw = SDL_GetWindowFromID(1);
  // SDL hands out increasing ids, so windows opened by earlier tests in the same process can leave
  // this one with an id above 1.
  for (Uint32 id = 1; !sw && id < 16; ++id) sw = SDL_GetWindowFromID(id);
  ASSERT_NE(sw, nullptr);
  e.window.windowID = SDL_GetWindowID(sw);
  Push(e);
  window->PumpEvents();
  window->GetSize(w, h);
  EXPECT_EQ(w, 720);
  // The reported 720x960 is not kept: the width stays and the height follows the 540:960 shape,
  // 720 * 960 / 540 = 1280.
  EXPECT_EQ(h, 1280);
}

TEST_F(WindowTest, TheWindowDrawsTheSamePictureAsTheOffscreenRenderer) {
  auto* go = GameObject::Create("Canvas");
  go->AddComponent<Canvas>();
  auto* n = GameObject::Create("img", go->transform());
  EnsureRectTransform(*n)->SetSizeDelta({400, 300});
  n->AddComponent<Image>()->SetSprite("Diamond");
  Frames(1);
  // Same size as the window's renderer, so the two pixel arrays can be compared whole.
  auto off = Renderer::CreateOffscreen(window->renderer().width(), window->renderer().height());
  for (int frame = 0; frame < 2; ++frame) {  // SDL's picture first, then the pre-drawn copy
    window->renderer().DrawFrame();
    auto a = window->renderer().Capture();
    window->Present();
    off->DrawFrame();
    auto b = off->Capture();
    EXPECT_EQ(a->pixels(), b->pixels()) << "frame " << frame;
  }
  EXPECT_EQ(off->stats().spriteCopies, 1);
}

// Drawn only where it changed and shown through the window's own surface, box by box, the
// window's picture is the whole frame's.
TEST_F(WindowTest, APartlyDrawnFrameShowsTheWholeFramesPicture) {
  auto* go = GameObject::Create("Canvas");
  go->AddComponent<Canvas>();
  auto* n = GameObject::Create("img", go->transform());
  auto* rt = EnsureRectTransform(*n);
  rt->SetSizeDelta({200, 200});
  n->AddComponent<Image>()->SetSprite("Diamond");
  auto off = Renderer::CreateOffscreen(window->renderer().width(), window->renderer().height());
  int partial = 0;
  for (int frame = 0; frame < 6; ++frame) {
    // Each step is 30 across and 10 up, far less than the picture's 200, so its old and new places
    // overlap and the uncovered strip must be redrawn too.
    rt->SetAnchoredPosition({frame * 30.f, frame * 10.f});
    Frames(1);
    ASSERT_TRUE(window->renderer().DrawFrameIfChanged()) << "frame " << frame;
    partial += window->renderer().stats().partial;
    window->Present();
    // This renderer draws the whole frame each time and serves as the reference; stale pixels left
    // at the old position would show up as a difference.
    off->DrawFrame();
    EXPECT_EQ(window->renderer().Capture()->pixels(), off->Capture()->pixels())
        << "frame " << frame;
  }
  // Without this check the pixel comparison would pass just as well if each frame were drawn in
  // full.
  EXPECT_GE(partial, 4);
  Frames(1);
  // Nothing has moved since the loop's last step, so there is nothing to draw.
  EXPECT_FALSE(window->renderer().DrawFrameIfChanged());
  window->Present();  // the last picture again
  // The reference was not redrawn either and still holds the loop's last frame.
  EXPECT_EQ(window->renderer().Capture()->pixels(), off->Capture()->pixels());
}

// ---- audio ----------------------------------------------------------------------------------

class AudioOutputTest : public testing_support::EngineTest {
 protected:
  // The driver variable must be set before the output opens SDL audio, and the clip loader
  // registered before a test loads an AudioClip.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineTest::SetUp();
    AudioClip::RegisterLoader();
    out = std::make_unique<SdlAudioOutput>();
  }
  // The output is released before the engine is torn down. A test may already have reset it, in
  // which case this reset does nothing.
  void TearDown() override {
    out.reset();
    EngineTest::TearDown();
  }
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  std::unique_ptr<SdlAudioOutput> out;
};

TEST_F(AudioOutputTest, PlaysPausesChangesVolumeAndStops) {
  AudioClip* bgm = Resources::Load<AudioClip>("Audio/BGM");
  ASSERT_NE(bgm, nullptr);
  out->Play(7, *bgm, 0.5f, true);
  EXPECT_TRUE(out->IsPlaying(7));
  // The mixer's full volume is 128, so 0.5 gives 64.
  EXPECT_EQ(out->MixerVolume(7), 64);
  out->SetVolume(7, 0);
  EXPECT_EQ(out->MixerVolume(7), 0);
  out->Pause(7, true);
  EXPECT_TRUE(out->IsPaused(7));
  // A paused voice does not count as playing, yet it is kept: unpausing resumes it without another
  // Play.
  EXPECT_FALSE(out->IsPlaying(7));
  out->Pause(7, false);
  EXPECT_TRUE(out->IsPlaying(7));
  out->Stop(7);
  EXPECT_FALSE(out->IsPlaying(7));
  EXPECT_EQ(out->playingCount(), 0);
}

TEST_F(AudioOutputTest, VoicesPlayTogetherAndAStoppedVoiceLeavesTheOthers) {
  AudioClip* click = Resources::Load<AudioClip>("Audio/UI_BtnClick");
  AudioClip* bgm = Resources::Load<AudioClip>("Audio/BGM");
  ASSERT_TRUE(click && bgm);
  out->Play(1, *bgm, 1, true);
  out->Play(2, *click, 1, false);
  out->Play(3, *click, 1, false);
  EXPECT_EQ(out->playingCount(), 3);
  out->Stop(2);
  EXPECT_TRUE(out->IsPlaying(1));
  EXPECT_TRUE(out->IsPlaying(3));
  // Playing a voice again restarts it on one channel.
  out->Play(1, *bgm, 1, true);
  // Voices 1 and 3 remain. Voice 3 does not loop, so the count relies on its click still sounding
  // here.
  EXPECT_EQ(out->playingCount(), 2);
  // More voices than channels: the mixer grows.
  for (uint64_t v = 10; v < 50; ++v) out->Play(v, *bgm, 1, true);
  // The loop adds voices 10 to 49, which is 40, to the two already playing.
  EXPECT_EQ(out->playingCount(), 42);
}

TEST_F(AudioOutputTest, TheAudioLayerDrivesIt) {
  // The audio layer gets a raw pointer; the fixture keeps ownership.
  AudioSource::SetOutput(out.get());
  auto* go = GameObject::Create("AudioManager");
  auto* src = go->AddComponent<AudioSource>();
  src->SetClip(Resources::Load<AudioClip>("Audio/BGM"));
  src->loop = true;
  src->Play();
  Frames(1);
  EXPECT_EQ(out->playingCount(), 1);
  src->PlayOneShot(Resources::Load<AudioClip>("Audio/UI_BtnClick"), 0.5f);
  Frames(1);
  EXPECT_EQ(out->playingCount(), 2);
  src->Stop();
  Frames(1);
  // The looping clip must be gone, but the one-shot may either still sound or have ended, so both
  // 0 and 1 are accepted.
  EXPECT_LE(out->playingCount(), 1);
  out.reset();  // detaches itself from the audio layer
  EXPECT_EQ(AudioSource::output(), nullptr);
}
