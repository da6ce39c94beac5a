/*
 * Checks the object hierarchy, prefab and text loading, scene changes and named messages against
 * small test assets. A prefab loads once as an inert template, and Instantiate makes the live
 * copies whose hooks run. Counter::live, shared by the whole process, shows how many counters are
 * awake, so the fixture resets it before each test. Scene loads replace the current objects, and
 * the tests look them up by name before and after to see which survived.
 */
#include <gtest/gtest.h>

#include "Counter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

using namespace platform;
using testing_support::Counter;

namespace {

class Scenes : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Registered before any prefab or scene that names the type is read.
    Counter::Register();
    Counter::live = 0;
    EngineTest::SetUp();
  }
};

// The tip has no offset of its own, so its position is the parent's: (1,1,0) doubled by the root's
// scale and moved by 10 gives (12,2,0).
TEST_F(Scenes, HierarchyPathsAndWorldPositions) {
  auto* root = GameObject::Create("Canvas");
  auto* top = GameObject::Create("Top", root->transform());
  auto* tip = GameObject::Create("Tip", top->transform());
  root->transform()->SetLocalPosition({10, 0, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  top->transform()->SetLocalPosition({1, 1, 0});
  EXPECT_EQ(root->transform()->Find("Top/Tip"), tip->transform());
  EXPECT_EQ(root->transform()->Find("Top/None"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Top/Tip"), tip);
  EXPECT_EQ(GameObject::Find("Tip"), tip);
  EXPECT_EQ(tip->transform()->position(), (Vector3{12, 2, 0}));
  // Re-parenting keeps the world position unless told otherwise.
  tip->transform()->SetParent(nullptr);
  EXPECT_EQ(tip->transform()->position(), (Vector3{12, 2, 0}));
  EXPECT_EQ(tip->transform()->parent(), nullptr);
  // With false the local numbers are kept instead, so (12,2,0) is now read relative to Top and the
  // world position changes.
  tip->transform()->SetParent(top->transform(), false);
  EXPECT_EQ(tip->transform()->localPosition(), (Vector3{12, 2, 0}));
  // The tip itself stays switched on; an inactive parent is enough to hide it from the search.
  top->SetActive(false);
  EXPECT_EQ(GameObject::Find("Tip"), nullptr);  // only active objects are found by name
}

TEST_F(Scenes, SiblingOrderCanBeChanged) {
  auto* p = GameObject::Create("p");
  for (auto n : {"a", "b", "c"}) GameObject::Create(n, p->transform());
  // Moving c first turns abc into cab, and moving a last then gives cba.
  p->transform()->Find("c")->SetAsFirstSibling();
  p->transform()->Find("a")->SetAsLastSibling();
  std::string order;
  for (int i = 0; i < p->transform()->childCount(); ++i)
    order += p->transform()->GetChild(i)->gameObject()->name();
  EXPECT_EQ(order, "cba");
}

TEST_F(Scenes, PrefabTemplatesAreInertAndCopiesGetTheirFields) {
  auto* tmpl = Resources::Load<GameObject>("Prefabs/Thing");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Thing"), tmpl);  // kept for the run
  EXPECT_EQ(Counter::live, 0);                                    // no hook runs on a template
  auto* a = Instantiate(tmpl);
  auto* b = Instantiate(tmpl);
  ASSERT_NE(a, b);
  auto* ca = a->GetComponent<Counter>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->step, 3);
  EXPECT_EQ(ca->label, "hello");
  EXPECT_EQ(ca->awakened, 1);
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 3}));
  auto* child = a->FindChild("child");
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_NE(a->FindChild("child/leaf"), nullptr);
  // One awake counter for each of the two copies; switching on the child of one copy adds the
  // third.
  EXPECT_EQ(Counter::live, 2);  // the inactive child's counters have not woken
  child->SetActive(true);
  EXPECT_EQ(Counter::live, 3);
  // A copy of a live object is independent of it.
  ca->step = 7;
  // Copies the current state, the changed step of 7, not the template's 3. The other copy keeps
  // its own value.
  auto* c = Instantiate(a);
  EXPECT_EQ(c->GetComponent<Counter>()->step, 7);
  EXPECT_EQ(b->GetComponent<Counter>()->step, 3);
}

TEST_F(Scenes, BrokenPrefabsAreErrorsThatNameTheFile) {
  struct Case {
    const char* path;
    const char* message;
  };
  for (Case c : {Case{"Bad/UnknownField", "unknown field \"stepp\""},
                 Case{"Bad/UnknownType", "unknown component type \"NoSuchThing\""},
                 Case{"Bad/WrongType", "\"step\" must be a number"}}) {
    // Cleared for each case, so a message from an earlier prefab cannot satisfy the checks of the
    // next.
    log.Clear();
    EXPECT_EQ(Resources::Load<GameObject>(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.path)) << c.path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.path;
  }
  EXPECT_TRUE(engine->templateScene()->roots().empty());  // nothing half-built is kept
}

TEST_F(Scenes, TextResourcesLoadOneOrAFolder) {
  auto* a = Resources::Load<TextAsset>("Texts/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), "alpha\n");
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/missing"), nullptr);
  // The list comes in name order, which is why entry 1 is b's text. A folder without texts and a
  // folder that does not exist both give an empty list, not an error.
  auto all = Resources::LoadAll<TextAsset>("Texts");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->text(), "beta\n");
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Texts/Empty").empty());
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("NoFolder").empty());
}

TEST_F(Scenes, LoadingASceneReplacesTheOldOneButKeepsSurvivors) {
  SceneManager::LoadScene("First");
  ASSERT_NE(GameObject::Find("Launch"), nullptr);
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  // A plain pointer would dangle once the scene is replaced; a Ref tests false when its object is
  // gone.
  Ref<GameObject> launch(GameObject::Find("Launch"));
  std::string loaded;
  // Added after the first load, so only the second one is recorded.
  SceneManager::sceneLoaded() += [&](const std::string& n) { loaded = n; };
  SceneManager::LoadScene("Second");  // outside a frame: at once
  EXPECT_EQ(loaded, "Second");
  EXPECT_FALSE(launch);
  EXPECT_NE(GameObject::Find("Farm/Land1"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(Counter::live, 1);
}

// Loading stops at 0.9 and the old scene stays in place for as long as activation is held. One
// frame after it is allowed, the scenes are swapped and the operation is done.
TEST_F(Scenes, AsyncLoadHoldsActivationUntilAllowed) {
  SceneManager::LoadScene("First");
  auto op = SceneManager::LoadSceneAsync("Second");
  op->allowSceneActivation = false;
  Frames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("Launch"), nullptr);
  EXPECT_EQ(GameObject::Find("Farm"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_NE(GameObject::Find("Farm"), nullptr);
  EXPECT_EQ(GameObject::Find("Launch"), nullptr);
}

// The operation still finishes, so code waiting on it does not wait forever.
TEST_F(Scenes, AMissingSceneIsLoggedAndEndsTheLoad) {
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

}  // namespace

namespace {

class GeneratedAssets : public testing_support::EngineTest {
 protected:
  // The macro must be a string literal, since the path is joined to it at compile time.
  std::string generatedAssetsPath() override { return IDLEFARM_TEST_DATA "/generated"; }
};

TEST_F(GeneratedAssets, FilesTheBuildMadeComeFirst) {
  auto* a = platform::Resources::Load<platform::TextAsset>("Texts/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), "made by the build\n");
  // Others still come from the source assets; a folder lists each name once.
  EXPECT_EQ(platform::Resources::Load<platform::TextAsset>("Texts/b")->text(), "beta\n");
  // "a" exists in both places but counts once, so the total matches the source folder alone.
  EXPECT_EQ(platform::Resources::LoadAll<platform::TextAsset>("Texts").size(), 3u);
}

}  // namespace

namespace {

class Messages : public testing_support::EngineTest {};

// SendMessage succeeds only if some component returns true; a name nobody takes is logged as a
// warning. A disabled component is not offered the message, so its text stays at the first value.
TEST_F(Messages, NamedMessagesReachTheComponentsThatHandleThem) {
  struct Receiver : platform::Component {
    std::string got;
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
      if (method != "GetToken") return false;
      got = arg;
      return true;
    }
  };
  auto* obj = platform::GameObject::Create("AliSDK");
  auto* r = obj->AddComponent<Receiver>();
  EXPECT_TRUE(obj->SendMessage("GetToken", "tok"));
  EXPECT_EQ(r->got, "tok");
  EXPECT_FALSE(obj->SendMessage("Unknown", "x"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Unknown"));
  r->SetEnabled(false);
  EXPECT_FALSE(obj->SendMessage("GetToken", "again"));
  EXPECT_EQ(r->got, "tok");
}

}  // namespace
