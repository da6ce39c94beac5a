// Frames per second of the SDL renderer drawing offscreen at 1080 × 1920 with the software
// renderer: the HUD view (UI/BASE_UI/GameView) instantiated under the UI canvas; the HUD over
// a small farm built here (meadow, three lands, a factory and twelve animals); and the game
// view: the HUD over the game's own farm scene with every land full and all 30 animals
// walking. Goal: at least 120 fps for the game view. "fps" is frames drawn per second;
// "peak_rss_MiB" is the process' peak resident memory (getrusage), read at the end of each
// benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sys/resource.h>
#include <cstdlib>
#include <filesystem>

#include "FullFarm.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/image/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/UiComponents.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

double PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void RegisterTypes() {
  RegisterUiComponents();
  render::RegisterRenderComponents();
  RegisterImageLoaders();
  Camera::Register();
}

EngineOptions Options() {
  EngineOptions o;
  o.assetsPath = IDLEFARM_SOURCE_ASSETS;
  o.generatedAssetsPath = IDLEFARM_GENERATED_ASSETS;
  o.persistentDataPath =
      (std::filesystem::temp_directory_path() / "idlefarm-bench-render").string();
  return o;
}

// The HUD under a UI canvas made from the "UICanvas" prefab.
void Hud(GameObject* ui) {
  Instantiate(Resources::Load<GameObject>("UI/BASE_UI/GameView"), ui->transform()->Find("BASE_UI"));
  // Hidden by the boot flow once the game configuration has arrived.
  ui->transform()->Find("StartNoNetImg")->gameObject()->SetActive(false);
}

void Farm() {
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({40.7f, 133.2f, 91.4f});
  cam->transform()->LookAt({0, 0, 0});
  auto ground = [](Vector3 p, Vector2 size, Color c, bool land, bool locked) {
    auto* g = GameObject::Create("ground");
    g->transform()->SetPosition(p);
    auto* r = g->AddComponent<render::GroundRenderer>();
    r->size = size;
    r->color = c;
    r->look = land ? render::GroundRenderer::Look::Land : render::GroundRenderer::Look::Plain;
    r->locked = locked;
    r->sortingOrder = land ? 1 : -10;  // as the game's scene: the meadow under everything
  };
  ground({0, 0, 0}, {600, 600}, {0.49f, 0.78f, 0.31f, 1}, false, false);
  for (int i = 0; i < 3; ++i)
    ground({-45.f + 45 * i, 0, 0}, {38, 38}, {0.66f, 0.44f, 0.26f, 1}, true, i == 2);
  auto sprite = [](const char* name, Vector3 p, float h, render::SpriteRenderer::Pose pose) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(p);
    auto* s = g->AddComponent<render::SpriteRenderer>();
    s->sprite = name;
    s->height = h;
    s->pose = pose;
  };
  sprite("Factory", {0, 0, -40}, 30, render::SpriteRenderer::Pose::Stand);
  const char* kinds[] = {"n_YellowCattle", "n_CyanCattle", "n_BlackCattle",
                         "n_Cows",         "n_RedCattle",  "n_Taurus"};
  for (int i = 0; i < 12; ++i)
    sprite(kinds[i % 6], {-60.f + 10 * i, 0, -10.f + 4 * (i % 5)}, 12,
           static_cast<render::SpriteRenderer::Pose>(i % 3));
}

void Run(benchmark::State& state, bool withFarm) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Debug::SetConsoleSink(false);
  Engine engine(Options());
  bench::RegisterGameTypes();  // the UI canvas prefab names game components
  RegisterTypes();
  if (withFarm) Farm();
  Hud(Instantiate(Resources::Load<GameObject>("UICanvas")));
  auto renderer = render::Renderer::CreateOffscreen(1080, 1920);
  for (int i = 0; i < 5; ++i) {  // warm up: layout, the atlas upload, label textures
    engine.Frame(1.f / 60);
    renderer->DrawFrame();
  }
  for (auto _ : state) {
    engine.Frame(1.f / 60);
    renderer->DrawFrame();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_RenderHud(benchmark::State& state) {
  Run(state, false);
}
void BM_RenderFarmAndHud(benchmark::State& state) {
  Run(state, true);
}

// The game view over the full farm, the game advancing 1/60 s a frame: animals walk, so their
// pictures change size and place as in play.
void BM_RenderGameView(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Debug::SetConsoleSink(false);
  ManualRealClock real;
  ManualWallClock wall;
  EngineOptions o = Options();
  o.realClock = &real;
  o.wallClock = &wall;
  Engine engine(o);
  bench::RegisterGameTypes();
  RegisterTypes();
  const int animals = bench::LoadFullFarm();
  Hud(game::UIManager::Inst()->Canvas());  // the game's own canvas, made by the farm scene
  auto renderer = render::Renderer::CreateOffscreen(1080, 1920);
  for (int i = 0; i < 300; ++i) {  // warm up: the paths settle, the caches fill
    engine.Frame(0.02f);
    if (i % 10 == 0) renderer->DrawFrame();
  }
  if (const char* shot = std::getenv("IDLEFARM_BENCH_SCREENSHOT")) renderer->SaveScreenshot(shot);
  for (auto _ : state) {
    engine.Frame(1.f / 60);
    renderer->DrawFrame();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["animals"] = animals;
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["from_copies"] = renderer->stats().spriteCopies;
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

}  // namespace

BENCHMARK(BM_RenderHud)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFarmAndHud)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderGameView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
