/*
 * Checks how objects are made and driven over their life. LifeCycleManager creates the registered
 * startup objects in list order, sorts them into the INIT or UPDATE phase and initialises the INIT
 * members; frames then drive the UPDATE members. The other tests cover frame hooks ordered by
 * level, per-frame callbacks and the rules of the singleton templates. Constructors and Init calls
 * write to the shared g_events, whose order is what the startup test compares.
 */
#include <gtest/gtest.h>

#include "core/FrameHooks.h"
#include "core/LifeCycle.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::GameObject;

namespace {

std::vector<std::string> g_events;

struct PlainInit : IInit {
  std::string tag;
  explicit PlainInit(std::string t) : tag(std::move(t)) { g_events.push_back("new " + tag); }
  void Init() override { g_events.push_back("init " + tag); }
};

struct Both : IInit, IUpdate {
  // The counter lives in the member itself; the phase reads and writes it through Times and
  // SetTimes.
  int times = 0;
  void Init() override { g_events.push_back("init both"); }
  int32_t Times() const override { return times; }
  void SetTimes(int32_t t) override { times = t; }
  int32_t UpdateTimes() const override { return 0; }
  void UpdateFun() override {}
};

struct Neither {
  Neither() { g_events.push_back("new neither"); }
  virtual ~Neither() = default;
};

// An UPDATE member that records the frames on which it runs.
struct Ticker : IUpdate {
  int n = 0, times = 0, frame = 0;
  std::vector<int> ranAt;
  int32_t Times() const override { return times; }
  void SetTimes(int32_t t) override { times = t; }
  int32_t UpdateTimes() const override { return n; }
  void UpdateFun() override { ranAt.push_back(frame); }
};

class AutoManager : public MonoSingletonAutoAdd<AutoManager> {
 public:
  // Static, so it keeps its value from test to test. A test that counts creations has to set it to
  // 0 first.
  static inline int made = 0;

 protected:
  void Awake() override { ++made; }
};

class LifeCycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    LifeCycleConfig::Reset();
    LifeCycleAddConfig::ClearRegistrations();
  }
  void TearDown() override {
    // The registered makers hold references to locals of the test body, which are gone by now, so
    // they must not stay behind.
    LifeCycleAddConfig::ClearRegistrations();
    EngineTest::TearDown();
  }
};

// Wraps a factory as a startup maker. The slot in the test owns the object, while the returned
// LifeObject refers to it through a plain pointer. T has to be named at the call, since it cannot
// be deduced from a lambda passed as a std::function.
template <class T>
LifeCycleAddConfig::Maker Keep(std::unique_ptr<T>& slot, std::function<T*()> make) {
  return [&slot, make] {
    slot.reset(make());
    return AsLifeObject(slot.get());
  };
}

TEST_F(LifeCycleTest, StartupMakesTheListInItsOrderAndInitialisesTheInitMembers) {
  std::unique_ptr<PlainInit> layers, attrs, audio;
  std::unique_ptr<Neither> login, http;
  std::unique_ptr<Both> both;
  // Registered out of order: the list's order decides.
  LifeCycleAddConfig::Register(StartupStep::AudioManager,
                               Keep<PlainInit>(audio, [] { return new PlainInit("audio"); }));
  LifeCycleAddConfig::Register(StartupStep::UILayerMgr,
                               Keep<PlainInit>(layers, [] { return new PlainInit("layers"); }));
  LifeCycleAddConfig::Register(StartupStep::WXLogin,
                               Keep<Neither>(login, [] { return new Neither; }));
  LifeCycleAddConfig::Register(StartupStep::InitCustomAttributes,
                               Keep<PlainInit>(attrs, [] { return new PlainInit("attrs"); }));
  LifeCycleAddConfig::Register(StartupStep::HttpManager,
                               Keep<Neither>(http, [] { return new Neither; }));
  LifeCycleAddConfig::Register(StartupStep::GameManager, Keep<Both>(both, [] { return new Both; }));
  bool fpsAsked = false;
  // The condition returns false at startup, so this maker is not run: "new fps" is missing from
  // the events and the object count stays at 6.
  LifeCycleAddConfig::Register(
      StartupStep::EFPS,
      [] {
        g_events.push_back("new fps");
        return LifeObject{};
      },
      [&] { return fpsAsked; });

  LifeCycleManager::Inst()->Init();

  // All objects are made before the first Init runs. Both writes nothing in its constructor, so
  // its place in the list shows only in the INIT part, where it comes last.
  EXPECT_EQ(g_events, (std::vector<std::string>{"new neither", "new neither", "new layers",
                                                "new attrs", "new audio", "init layers",
                                                "init attrs", "init audio", "init both"}));
  // An object offering both phases joins INIT only; one offering neither joins nothing.
  EXPECT_EQ(LifeCycleConfig::Init().Count(), 4u);
  EXPECT_EQ(LifeCycleConfig::Update().Count(), 0u);
  EXPECT_EQ(LifeCycleManager::Inst()->startupObjects().size(), 6u);
}

TEST_F(LifeCycleTest, AManagerReadBeforeStartupIsNotMadeTwice) {
  AutoManager::made = 0;
  AutoManager* early = AutoManager::Inst();
  // The maker goes through Inst() and does not construct directly, so it finds the early instance
  // and the count stays at 1.
  LifeCycleAddConfig::Register(StartupStep::GameManager,
                               [] { return AsLifeObject(AutoManager::Inst()); });
  LifeCycleManager::Inst()->Init();
  EXPECT_EQ(AutoManager::made, 1);
  EXPECT_EQ(AutoManager::Inst(), early);
  EXPECT_EQ(early->gameObject()->name(), "AutoManager");
}

TEST_F(LifeCycleTest, AnObjectIsKeptOnceInAPhase) {
  PlainInit p("p");
  EXPECT_TRUE(LifeCycleManager::Add(LifeName::INIT, &p));
  EXPECT_FALSE(LifeCycleManager::Add(LifeName::INIT, &p));
  EXPECT_FALSE(LifeCycleManager::Add(LifeName::UPDATE, &p));  // not an IUpdate
  EXPECT_EQ(LifeCycleConfig::Init().Count(), 1u);
  // Takes p out of the phases before it goes out of scope, because they hold only its address.
  LifeCycleManager::RemoveAll(&p);
  EXPECT_EQ(LifeCycleConfig::Init().Count(), 0u);
}

TEST_F(LifeCycleTest, UpdateMembersRunEveryNPlusOneFrames) {
  // Reading Inst() makes sure that the manager exists before frames run, since the UPDATE members
  // are driven through it.
  LifeCycleManager::Inst();
  Ticker every, third;
  // UpdateTimes is the number of frames skipped between runs: 2 means every third frame, so frames
  // 3, 6 and 9 out of nine.
  third.n = 2;
  LifeCycleManager::Add(LifeName::UPDATE, &every);
  LifeCycleManager::Add(LifeName::UPDATE, &third);
  for (int f = 1; f <= 9; ++f) {
    every.frame = third.frame = f;
    engine->Frame(0.016f);
  }
  EXPECT_EQ(third.ranAt, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(every.ranAt.size(), 9u);
  // Disabling the manager empties the phase actions: nothing runs any more.
  LifeCycleManager::Inst()->SetEnabled(false);
  // Enabling it again does not bring the old members back, so the count stays at 9.
  LifeCycleManager::Inst()->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(every.ranAt.size(), 9u);
}

class Hook : public FrameHookExtend {
 public:
  std::string* out = nullptr;
  std::string id;

 protected:
  void OnUpdate() override { *out += id; }
};

TEST_F(LifeCycleTest, FrameHooksRunByCallLevelWhateverTheActivationOrder) {
  std::string order;
  auto make = [&](const char* id, int level) {
    auto* g = GameObject::Create(id);
    // The object is inactive while the hook is set up. Activation puts the hook into the sorted
    // list, so its level and output must be in place by then.
    g->SetActive(false);
    auto* h = g->AddComponent<Hook>();
    h->out = &order;
    h->id = id;
    h->callLevel = level;
    return g;
  };
  auto* one = make("1", 1);
  auto* zero = make("0", 0);
  // The hook with the higher level is activated first, so "01" can only come from sorting by
  // level.
  one->SetActive(true);
  zero->SetActive(true);
  engine->Frame(0.016f);
  EXPECT_EQ(order, "01");
  zero->SetActive(false);
  order.clear();
  engine->Frame(0.016f);
  EXPECT_EQ(order, "1");
  zero->SetActive(true);  // re-added and sorted again
  order.clear();
  engine->Frame(0.016f);
  EXPECT_EQ(order, "01");
  // Hiding and showing an object leaves one entry for its hook, not two.
  EXPECT_EQ(FrameHookManager::mlist().size(), 2u);
}

struct Counting {
  int n = 0;
  void Tick() { ++n; }
};

TEST_F(LifeCycleTest, ObservableCallbacksRunOncePerRegistration) {
  Counting c;
  auto fn = ObservableMgr::GameUpdate::Bind<&Counting::Tick>(&c);
  ObservableMgr::RegisterRefreshUpdateFun(fn);  // no instance yet: ignored
  ObservableMgr::Init();
  // A second driving object would double the counts checked below.
  ObservableMgr::Init();  // one object only
  ObservableMgr::RegisterRefreshUpdateFun(fn);
  ObservableMgr::RegisterRefreshUpdateFun(fn);
  engine->Frame(0.016f);
  // Unlike on the message bus, registering the same callback twice makes it run twice per frame.
  // One removal takes away one registration, so the next frame adds 1 and gives 3.
  EXPECT_EQ(c.n, 2);
  ObservableMgr::RemoveRefreshUpdateFun(fn);
  engine->Frame(0.016f);
  EXPECT_EQ(c.n, 3);
  ObservableMgr::RemoveRefreshUpdateFun(fn);
  ObservableMgr::RemoveRefreshUpdateFun(fn);  // not registered: nothing happens
  engine->Frame(0.016f);
  EXPECT_EQ(c.n, 3);
}

class SceneSingleton : public MonoSingleton<SceneSingleton> {};
class NotPlain : public platform::Component {};

TEST_F(LifeCycleTest, SingletonCreationRules) {
  // A scene component is refused by the plain singleton.
  EXPECT_EQ(NormalSingleton<NotPlain>::Inst(), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Mono类请使用MonoSingleton"));

  // The first scene component registers; a newcomer does not; destroying one clears it.
  EXPECT_EQ(SceneSingleton::Inst(), nullptr);
  auto* first = GameObject::Create("a")->AddComponent<SceneSingleton>();
  auto* second = GameObject::Create("b")->AddComponent<SceneSingleton>();
  EXPECT_EQ(SceneSingleton::Inst(), first);
  // The component destroyed here is the one that was not registered. Inst() is null afterwards all
  // the same, with the first still in the scene.
  platform::DestroyImmediate(second->gameObject());
  EXPECT_EQ(SceneSingleton::Inst(), nullptr);

  // An auto-made singleton lives on its own named object; after a destroy a fresh one comes.
  auto* a = AutoManager::Inst();
  platform::DestroyImmediate(a->gameObject());
  auto* b = AutoManager::Inst();
  // The new object may be given the address of the destroyed one, so comparing a and b would prove
  // nothing.
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject()->scene(), engine->persistentScene());
}

}  // namespace
