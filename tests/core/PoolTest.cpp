/*
 * Exercises the scene-object pool, the class-object and heap-object pools, both loaders, the
 * resource-binding scan and a few scene helpers inside a test engine. Scene objects travel in a
 * loop: a spawn loads a template or reuses an idle member, a despawn parks the object under the
 * pool manager, and the next spawn hands it out again. The loader singleton and the static binding
 * tables outlive a single test, so the fixtures that rely on them reset them first. Delayed
 * returns, destruction and config reads take effect as Frames advances the engine, so the checks
 * around such a call are order-sensitive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/BatchingUtil.h"
#include "core/BindResource.h"
#include "core/HeapObjectPool.h"
#include "core/LifeCycle.h"
#include "core/LoadManager.h"
#include "core/PoolManager.h"
#include "core/SceneObjectExtends.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace {

// Serves both as the resource path the template is loaded from and as the name the pool is found
// by later.
constexpr char kUIAniPre[] = "Prefabs/UIAniPre";

class PoolManagerTest : public testing_support::EngineTest {
 protected:
  // The base set-up has to come first, because the pool manager and the canvas made here are
  // engine objects.
  void SetUp() override {
    EngineTest::SetUp();
    LoadManager::ResetForTests();
    pools = PoolManager::Inst();
    parent = GameObject::Create("Canvas")->transform();
  }
  PoolManager* pools = nullptr;
  Transform* parent = nullptr;
};

TEST_F(PoolManagerTest, FirstSpawnLoadsTheTemplateAndAReturnedObjectComesBack) {
  GameObject* a = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "UIAniPre");
  EXPECT_EQ(a->transform()->parent(), parent);
  // The local position comes from the template and survives parenting, since the last spawn
  // argument is false; passing true changes the z, as the next test shows.
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_NE(a->FindChild("icon"), nullptr);
  EXPECT_TRUE(a->activeInHierarchy());

  pools->SceneObjectDespawn(kUIAniPre, a);
  EXPECT_EQ(a->transform()->parent(), pools->transform());
  // Parking moves the object far out of view instead of deactivating it, so a despawned object
  // still counts as active and its components are not switched off.
  EXPECT_EQ(a->transform()->position(), (Vector3{1e9f, 1e9f, 1e9f}));
  EXPECT_TRUE(a->activeInHierarchy());  // parked, not switched off

  EXPECT_EQ(pools->SceneObjectSpawn(kUIAniPre, parent, false), a);
  GameObject* b = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  EXPECT_NE(b, a);
  auto* pool = pools->sceneObjectPool().mgr().FindPool(kUIAniPre);
  // _Pool() lists the members whether in use or idle, while Pool() holds the idle ones. With a and
  // b both handed out, that gives 2 and 0.
  EXPECT_EQ(pool->_Pool().size(), 2u);
  EXPECT_TRUE(pool->Pool().empty());
}

TEST_F(PoolManagerTest, ACallersTemplateCountsOnlyForTheFirstSpawnAndUIElementsGetZ0) {
  GameObject* first = GameObject::Create("TipA");
  GameObject* other = GameObject::Create("TipB");
  // A parent at z 5 makes the later check meaningful: a child that merely kept local z 0 would
  // have world z 5, not 0.
  parent->SetPosition({0, 0, 5});
  GameObject* a = pools->SceneObjectSpawn("TipPool", first, parent, true);
  GameObject* b = pools->SceneObjectSpawn("TipPool", other, parent, true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "TipA");
  EXPECT_EQ(b->name(), "TipA");
  EXPECT_EQ(a->transform()->position().z, 0);
  // Even a third call that offers TipB gets a TipA copy, because the template was fixed when the
  // pool was made.
  EXPECT_EQ(pools->SceneObjectSpawn("TipPool", other, parent, false)->name(), "TipA");
}

TEST_F(PoolManagerTest, ReturningToAnUnknownPoolLogsAndLeavesTheObject) {
  GameObject* obj = GameObject::Create("stray", parent);
  pools->SceneObjectDespawn("NoSuchPool", obj);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "找不到对象池：NoSuchPool"));
  EXPECT_EQ(obj->transform()->parent(), parent);
  // Clearing an unknown pool logs the same text as returning to one, which brings the count from 1
  // to 2.
  pools->sceneObjectPool().ClearPool("NoSuchPool");
  EXPECT_EQ(log.Count("找不到对象池：NoSuchPool"), 2u);
}

TEST_F(PoolManagerTest, DelayedReturnWaitsGameTimeThenCallsTheAction) {
  GameObject* a = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  int actions = 0;
  // The delay is in seconds of game time. At 0.02 s a frame, 49 frames make 0.98 s and the object
  // is still out; the 50th reaches 1 s, returns it and runs the action.
  pools->SceneObjectDespawn(kUIAniPre, a, 1, [&] { ++actions; });
  Frames(49);
  EXPECT_EQ(a->transform()->parent(), parent);
  Frames(1);
  EXPECT_EQ(a->transform()->parent(), pools->transform());
  EXPECT_EQ(actions, 1);
}

TEST_F(PoolManagerTest, DelayedReturnOfAnObjectDestroyedMeanwhileDoesNothing) {
  GameObject* a = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  pools->SceneObjectDespawn(kUIAniPre, a, 1);
  // One frame lets the delay get under way, so the object disappears in the middle of the wait and
  // not before it.
  Frames(1);
  platform::Destroy(a);
  Frames(60);
  EXPECT_TRUE(log.Lines().empty());
  // The 60 further frames run past the 1 s delay. The idle list must stay empty, or a later spawn
  // would hand out a destroyed object.
  EXPECT_TRUE(pools->sceneObjectPool().mgr().FindPool(kUIAniPre)->Pool().empty());
  // A fresh member is made instead.
  EXPECT_NE(pools->SceneObjectSpawn(kUIAniPre, parent, false), nullptr);
}

TEST_F(PoolManagerTest, AMissingTemplateGivesNoneAndMakesNoPool) {
  EXPECT_EQ(pools->SceneObjectSpawn("Prefabs/Missing", parent, true), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "未找到对应路径：Prefabs/Missing"));
  // A failed load must leave no pool behind under that name, otherwise later spawns would find a
  // pool without a template.
  EXPECT_EQ(pools->sceneObjectPool().mgr().FindPool("Prefabs/Missing"), nullptr);
}

TEST_F(PoolManagerTest, ClearPoolDestroysEveryMemberAndKeepsThePool) {
  GameObject* a = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  GameObject* b = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  pools->SceneObjectDespawn(kUIAniPre, b);
  // Ref tests false once its object is destroyed, so it can be checked afterwards; the raw
  // pointers a and b must not be followed by then.
  platform::Ref<GameObject> ra(a), rb(b);
  pools->sceneObjectPool().ClearPool(kUIAniPre);
  // Destruction is checked after a frame has passed, not straight after ClearPool.
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  GameObject* c = pools->SceneObjectSpawn(kUIAniPre, parent, false);
  ASSERT_NE(c, nullptr);
  // The one member is c, so clearing also took a and b off the member list, although a was still
  // in use and b was idle.
  EXPECT_EQ(pools->sceneObjectPool().mgr().FindPool(kUIAniPre)->_Pool().size(), 1u);
}

// ---- class objects --------------------------------------------------------------------------

struct Request {
  // The virtual destructor makes the type polymorphic, so the run-time class of an object can be
  // found through a Request pointer.
  virtual ~Request() = default;
  int n = 0;
};
struct SpecialRequest : Request {};
struct Value : VariableBase {
  const std::type_info& Type() const override { return typeid(int); }
};

class PoolClassObjectTest : public testing_support::EngineTest {
 protected:
  ClassObjectPool pool;
};

TEST_F(PoolClassObjectTest, ObjectsComeBackInTheOrderTheyWereGivenBack) {
  auto a = pool.Dequeue<Request>();
  auto b = pool.Dequeue<Request>();
  ASSERT_NE(a, b);
  // Given back as b then a, they come out as b then a: the idle objects form a queue, not a stack.
  pool.Enqueue(b);
  pool.Enqueue(a);
  EXPECT_EQ(pool.Dequeue<Request>(), b);
  EXPECT_EQ(pool.Dequeue<Request>(), a);
  EXPECT_NE(pool.Dequeue<Request>(), a);  // empty again: a new one
}

TEST_F(PoolClassObjectTest, ObjectsGoBackUnderTheirOwnClass) {
  std::shared_ptr<Request> special = pool.Dequeue<SpecialRequest>();
  // The static type here is Request, yet the object is filed under SpecialRequest, so the Request
  // count stays 0. Filing by static type would hand a mere Request to someone asking for the
  // derived class.
  pool.Enqueue(special);  // through a base pointer
  EXPECT_EQ(pool.IdleCount<Request>(), 0u);
  EXPECT_EQ(pool.Dequeue<SpecialRequest>(), special);
  // A class gets a place in the pool when it is first taken from it; an object of a class that was
  // never dequeued is let go, not stored.
  pool.Enqueue(std::make_shared<Value>());  // never taken from the pool: dropped
  EXPECT_EQ(pool.IdleCount<Value>(), 0u);
}

TEST_F(PoolClassObjectTest, ReleaseKeepsTheResideCountOfTheNewest) {
  // Holding shared pointers keeps the four objects alive after Release, so a new object cannot
  // reuse an old address and make the last comparison pass by chance.
  std::vector<std::shared_ptr<Request>> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(pool.Dequeue<Request>());
  for (auto& r : taken) pool.Enqueue(r);
  // With four idle and a count of 1, Release drops the three that were returned first and keeps
  // the one returned last.
  pool.SetResideCount<Request>(1);
  pool.Release();
  EXPECT_EQ(pool.IdleCount<Request>(), 1u);
  EXPECT_EQ(pool.Dequeue<Request>(), taken.back());
}

struct Routined {};

TEST_F(PoolClassObjectTest, PoolManagerSetsTheResideCountsItIsAskedFor) {
  // The count is registered before this test asks for the manager, which passes it on to its class
  // pool. StringObjectDictionary has a count of 3 without being registered here.
  PoolManager::RegisterResideCount<Routined>(3);
  auto* pm = PoolManager::Inst();
  EXPECT_EQ(pm->classObjectPool().ResideCount(typeid(Routined)), 3);
  EXPECT_EQ(pm->classObjectPool().ResideCount(typeid(StringObjectDictionary)), 3);
  auto v = pm->DequeueVarObject<Value>();
  pm->EnqueueVarObject(v);
  EXPECT_EQ(pm->DequeueVarObject<Value>(), v);
  // After being taken, returned and taken again, one Release brings the count to zero, so the
  // return balanced the first take.
  v->Release();
  EXPECT_EQ(v->ReferenceCount, 0);
}

struct Hooked : IHeapObjectInterface {
  // Static, so it is shared by all Hooked objects and keeps its entries until someone clears it.
  static inline std::vector<std::string> calls;
  void OnInit() override { calls.push_back("init"); }
  void OnPop() override { calls.push_back("pop"); }
  void OnPush() override { calls.push_back("push"); }
};

TEST(PoolHeapObjectTest, HooksRunAsObjectsAreMadeTakenAndGivenBack) {
  while (HeapObjectPool<Hooked>::GetCount() > 0) HeapObjectPool<Hooked>::GetObject();
  // Must follow the draining loop, because taking idle objects runs OnPop and would leave extra
  // entries in the list.
  Hooked::calls.clear();
  auto a = HeapObjectPool<Hooked>::GetObject();
  // The raw address is noted before ownership moves into the pool, since a is empty afterwards.
  Hooked* raw = a.get();
  HeapObjectPool<Hooked>::PutObject(std::move(a));
  EXPECT_EQ(HeapObjectPool<Hooked>::GetCount(), 1u);
  EXPECT_EQ(HeapObjectPool<Hooked>::GetObject().get(), raw);
  // OnInit runs once, when the object is made; the reused object gets just another OnPop. A first
  // take therefore logs init and pop, the return logs push and the second take logs pop.
  EXPECT_EQ(Hooked::calls, (std::vector<std::string>{"init", "pop", "push", "pop"}));
}

// ---- loading --------------------------------------------------------------------------------

class LoadManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadManager::ResetForTests();
  }
  LoadManager& load() { return *LoadManager::Inst(); }
};

TEST_F(LoadManagerTest, LoadsByPathAndLogsWhatIsMissing) {
  auto* text = load().Load<platform::TextAsset>("Texts/hello");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "hello pool");
  EXPECT_EQ(load().Load<platform::TextAsset>("Texts/none"), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "未找到对应路径：Texts/none"));

  // LoadAll gives an optional list: a path with nothing in it yields no value plus a logged error,
  // not an empty vector.
  auto all = load().LoadAll<platform::TextAsset>("Texts");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 1u);
  EXPECT_FALSE(load().LoadAll<platform::TextAsset>("Empty").has_value());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "当前路径下未找到对应资源，路径：Empty"));
}

TEST_F(LoadManagerTest, TemplatesAndTheirCopies) {
  GameObject* t = load().LoadTemplate(kUIAniPre);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(load().LoadTemplate("Prefabs/Missing"), nullptr);
  Transform* parent = GameObject::Create("root")->transform();
  GameObject* copy = load().LoadTemplateAndInstantiate(kUIAniPre, parent);
  ASSERT_NE(copy, nullptr);
  // LoadTemplate gives the shared template itself, so changing it would affect later copies; the
  // instantiating call gives a separate object under the parent.
  EXPECT_NE(copy, t);
  EXPECT_EQ(copy->transform()->parent(), parent);
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(LoadManagerTest, ConfigIsReadOnALaterFrameAndAFailureSkipsTheCompletion) {
  std::string file = dataDir + "/AudioVolume.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the load is requested.
  std::ofstream(file) << "[{\"Name\":\"bgm\"}]";
  std::string got;
  int calls = 0;
  load().LoadConfig("file://" + file, [&](const std::string& text) {
    got = text;
    ++calls;
  });
  load().LoadConfig(dataDir + "/missing.json", [&](const std::string&) { ++calls; });
  // Neither completion may run inside LoadConfig, so callers can finish their own set-up after
  // asking.
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, "[{\"Name\":\"bgm\"}]");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "加载配置错误，路径为：" + dataDir + "/missing.json"));
}

TEST_F(LoadManagerTest, BundleLoaderIsNotAvailable) {
  ABLoader bundles;
  EXPECT_THROW(bundles.LoadTemplate(kUIAniPre), NotImplementedError);
  EXPECT_THROW(bundles.Load<platform::TextAsset>("Texts/hello"), NotImplementedError);
  EXPECT_THROW(bundles.LoadConfig("x", nullptr), NotImplementedError);
}

// ---- binding declarations -------------------------------------------------------------------

class DemoView : public platform::Component {};
// The names of these two empty components matter: they appear in the strings the scan is compared
// with.
class DemoViewController : public platform::Component {};

class LoadBindingScanTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BindResourceTable::Clear();
    LifeCycleConfig::Reset();
    LifeCycleAddConfig::ClearRegistrations();
  }
  // The binder is dropped first because the ones installed by the tests capture local variables by
  // reference, and these are gone once the test body ends.
  void TearDown() override {
    InitCustomAttributes::SetBinder(nullptr);
    BindResourceTable::Clear();
    LifeCycleConfig::Reset();
    LifeCycleAddConfig::ClearRegistrations();
    EngineTest::TearDown();
  }
};

TEST_F(LoadBindingScanTest, InitHandsEveryDeclarationToTheBinder) {
  BindResourceRegistration<DemoView> view{"UI/MIDDLE_UI/DemoView", BindSlot::View};
  BindResourceTable::Register<DemoViewController>("UI/MIDDLE_UI/DemoView", BindSlot::Controller);
  // One class may be declared for several paths; each declaration is reported separately.
  BindResourceTable::Register<DemoView>("UI/TOP_UI/Other", BindSlot::View);  // declared twice

  InitCustomAttributes scan;
  // A scan without a binder does not use up the declarations: the second Init still reports three.
  scan.Init();  // no binder yet: reported to no one

  std::vector<std::string> seen;
  GameObject* obj = GameObject::Create("DemoView");
  InitCustomAttributes::SetBinder([&](const BindResource& d, const BindClass& c) {
    seen.push_back(d.Path + "#" + std::to_string(d.Priority) + "#" + c.name);
    // ASSERT macros return from the enclosing function, which must return void. Here that is the
    // lambda, so a failure ends this one call and not the test.
    ASSERT_NE(c.addTo, nullptr);
    c.addTo(*obj);
  });
  scan.Init();
  // Each entry reads path, priority, class. The View slot comes out as priority 0 and the
  // Controller slot as 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"UI/MIDDLE_UI/DemoView#0#DemoView",
                                            "UI/MIDDLE_UI/DemoView#1#DemoViewController",
                                            "UI/TOP_UI/Other#0#DemoView"}));
  EXPECT_NE(obj->GetComponent<DemoViewController>(), nullptr);
}

TEST_F(LoadBindingScanTest, TheStartUpListMakesThePoolManagerAndRunsTheScan) {
  BindResourceTable::Register<DemoView>("UI/MIDDLE_UI/DemoView", BindSlot::View);
  int bound = 0;
  InitCustomAttributes::SetBinder([&](const BindResource&, const BindClass&) { ++bound; });
  PoolManager::RegisterStartupStep();
  InitCustomAttributes::RegisterStartupStep();
  // Registering the steps must not create the manager; that happens when Init runs the start-up
  // list.
  EXPECT_FALSE(PoolManager::Exists());
  LifeCycleManager::Inst()->Init();
  EXPECT_TRUE(PoolManager::Exists());
  EXPECT_EQ(bound, 1);
}

// ---- scene-object helpers -------------------------------------------------------------------

class PoolSceneObjectExtendsTest : public testing_support::EngineTest {};

TEST_F(PoolSceneObjectExtendsTest, HelpersChainAndPlaceInWorldSpace) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* obj = GameObject::Create("obj", parent->transform());
  obj->transform()->SetLocalPosition({1, 2, 3});

  // Both helpers return the object they were given, which allows nesting. The world position
  // starts as (10,0,0) plus (1,2,3), and clearing y turns (11,2,3) into (11,0,3).
  EXPECT_EQ(SceneObjectExtends::ResetAxis_Y(SceneObjectExtends::Hide(obj)), obj);
  EXPECT_EQ(obj->transform()->position(), (Vector3{11, 0, 3}));
  EXPECT_FALSE(obj->activeSelf());
  auto* first = SceneObjectExtends::Get<BatchingUtil>(obj);
  EXPECT_EQ(SceneObjectExtends::Get<BatchingUtil>(obj), first);

  TransformExtends::SetTOWorldTransform(obj->transform(), {5, 6, 7}, {0, 90, 0}, {2, 2, 2});
  // The object is detached from its parent, so the parent's offset of 10 no longer adds to the x
  // of 5.
  EXPECT_EQ(obj->transform()->parent(), nullptr);
  EXPECT_EQ(obj->transform()->position(), (Vector3{5, 6, 7}));
  EXPECT_EQ(obj->transform()->localScale(), (Vector3{2, 2, 2}));
  TransformExtends::ResetTransform(obj->transform());
  EXPECT_EQ(obj->transform()->position(), Vector3::zero());
}

}  // namespace
