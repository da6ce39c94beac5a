/*
 * Checks how components are found, added, cast and filled from prefab text. The fixture registers
 * the component types that prefabs may name, and its log shows which lookups report a failure and
 * which stay silent. Small local types give the casts their different cases: a direct match, an
 * unrelated type and a base at an offset. The table of types is tested by itself at the end,
 * without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/CachedCast.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Lamp : public Component {
 public:
  enum class Light { Off, Red, Green };
  Light light = Light::Off;

  // Off is left out of the name list, so a prefab can get it only by omitting "light"; naming it
  // would be an error like any other unknown name.
  static void Register() {
    ComponentRegistry::Register<Lamp>("Lamp", [](Lamp& l, FieldReader& r) {
      r.ReadEnum("light", l.light, {{"Red", Light::Red}, {"Green", Light::Green}});
    });
  }
};

// Unrelated to Lamp, which makes it the type that lookups and casts must fail to find. It is not
// registered, so tests add it in code and not through a prefab.
class Switch : public Component {};

// A component with a second base before its Component part: casts between them move the
// pointer.
struct Tagged {
  // Being polymorphic matters for the layout too: a compiler may put a polymorphic base ahead of a
  // plain one, and then Lamp could sit at offset zero and the casts would move nothing.
  virtual ~Tagged() = default;
  int tag = 7;
};
class TaggedLamp : public Tagged, public Lamp {};

class ComponentLookup : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Prefab text refers to components by registered name, so this has to come before any
    // ReadPrefab call in a test.
    Lamp::Register();
    Camera::Register();
  }
  // panel/bg/close, with a lamp on "close".
  GameObject* Panel() {
    auto* panel = GameObject::Create("panel");
    auto* bg = GameObject::Create("bg", panel->transform());
    GameObject::Create("close", bg->transform())->AddComponent<Lamp>();
    return panel;
  }
  // The argument is pasted right after the type, so it must be empty or begin with a comma: `,
  // "light": "Green"` gives `{ "type": "Lamp", "light": "Green" }`. A PrefabError passes through
  // to the caller.
  Lamp::Light LightOf(const char* fields) {
    GameObject* t = ReadPrefab(
        std::string(R"({ "name": "L", "components": [ { "type": "Lamp")") + fields + " } ] }",
        "L.json");
    return t->GetComponent<Lamp>()->light;
  }
};

TEST_F(ComponentLookup, GetOrAddComponentAddsOnlyWhenNoneIsThere) {
  auto* obj = GameObject::Create("obj");
  Lamp* first = obj->GetOrAddComponent<Lamp>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(obj->GetOrAddComponent<Lamp>(), first);
  EXPECT_EQ(obj->GetComponents<Lamp>().size(), 1u);
  // A destroyed component no longer counts: a new one takes its place.
  DestroyImmediate(first);
  Lamp* second = obj->GetOrAddComponent<Lamp>();
  // Only non-null is checked, since the new component may be given the address the destroyed one
  // had.
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(obj->GetComponents<Lamp>().size(), 1u);
}

TEST_F(ComponentLookup, ChildComponentsAreFoundByPath) {
  GameObject* panel = Panel();
  Lamp* lamp = panel->FindChild("bg/close")->GetComponent<Lamp>();
  EXPECT_EQ(panel->FindChildComponent<Lamp>("bg/close"), lamp);
  EXPECT_EQ(panel->FindChildComponent<Lamp>("bg/open"), nullptr);     // no such node
  EXPECT_EQ(panel->FindChildComponent<Switch>("bg/close"), nullptr);  // no such component
  EXPECT_EQ(panel->FindChildComponent<Lamp>("bg"), nullptr);          // not on the way down
  EXPECT_TRUE(log.Lines().empty()) << "a plain lookup logs nothing";
}

TEST_F(ComponentLookup, ARequiredPartThatIsMissingIsLoggedWithItsPlace) {
  GameObject* panel = Panel();
  EXPECT_NE(panel->RequireChildComponent<Lamp>("bg/close"), nullptr);
  // Checked before the failing calls below, while an entry could only have come from the
  // successful one.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(panel->RequireChildComponent<Lamp>("bg/open"), nullptr);
  // The message gives the object searched from, the wanted type and the path, in the same form
  // whether the node or only the component is absent.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "panel: no Lamp at \"bg/open\""));
  EXPECT_EQ(panel->RequireChildComponent<Switch>("bg/close"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "panel: no Switch at \"bg/close\""));
}

TEST_F(ComponentLookup, EnumFieldsTakeOnlyTheirNames) {
  EXPECT_EQ(LightOf(R"(, "light": "Green")"), Lamp::Light::Green);
  EXPECT_EQ(LightOf(""), Lamp::Light::Off);  // absent: the default stays
  // In turn: the wrong letter case, an unknown name and an empty name. None of them may fall back
  // to the default.
  for (const char* bad : {R"(, "light": "green")", R"(, "light": "Blue")", R"(, "light": "")"}) {
    SCOPED_TRACE(bad);
    try {
      LightOf(bad);
      // ADD_FAILURE lets the loop go on to the remaining values, where FAIL would leave the test.
      ADD_FAILURE() << "read";
    } catch (const PrefabError& e) {
      EXPECT_NE(std::string(e.what()).find("L.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("\"light\" must be one of Red, Green"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(LightOf(R"(, "light": 1)"), PrefabError);  // a name, not a number
}

TEST_F(ComponentLookup, CameraFieldsAreReadFromPrefabs) {
  GameObject* t = ReadPrefab(R"({ "name": "UICamera", "components": [ { "type": "Camera",
      "fieldOfView": 60, "nearClipPlane": 1, "farClipPlane": 500, "orthographic": true,
      "orthographicSize": 960, "depth": 2, "backgroundColor": "#000000FF" } ] })",
                             "UICamera.json");
  const Camera* c = t->GetComponent<Camera>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->fieldOfView, 60);
  EXPECT_EQ(c->nearClipPlane, 1);
  EXPECT_EQ(c->farClipPlane, 500);
  EXPECT_TRUE(c->orthographic);
  EXPECT_EQ(c->orthographicSize, 960);
  EXPECT_EQ(c->depth, 2);
  // Alpha is the last pair of digits: FF becomes 1, while the three 00 pairs become 0.
  EXPECT_EQ(c->backgroundColor, (Color{0, 0, 0, 1}));
  // A field name the component does not read is an error, so a misspelt field cannot silently
  // leave a default in place.
  EXPECT_THROW(
      ReadPrefab(R"({ "name": "C", "components": [ { "type": "Camera", "fov": 60 } ] })", "C.json"),
      PrefabError);
}

}  // namespace

// A remembered cast answers as dynamic_cast does, the first time and every time after, for
// each dynamic type on its own (a derived type, a type with the Component part at an offset,
// a failed cast, a const pointer).
TEST_F(ComponentLookup, CachedCastsAnswerAsDynamicCast) {
  auto* g = GameObject::Create("lamps");
  Component* lamp = g->AddComponent<Lamp>();
  Component* tagged = g->AddComponent<TaggedLamp>();
  Component* other = g->AddComponent<Switch>();
  // The first round meets each pair of types fresh, and the later rounds repeat the question once
  // an answer can have been remembered. Mixing the objects within a round would expose an answer
  // kept for one dynamic type and given to another.
  for (int round = 0; round < 3; ++round) {
    for (Component* c : {lamp, tagged, other, static_cast<Component*>(nullptr)}) {
      EXPECT_EQ(CachedCast<Lamp>(c), dynamic_cast<Lamp*>(c));
      EXPECT_EQ(CachedCast<Tagged>(c), dynamic_cast<Tagged*>(c));
      EXPECT_EQ(CachedCast<Switch>(c), dynamic_cast<Switch*>(c));
      const Component* k = c;
      EXPECT_EQ(CachedCast<const Tagged>(k), dynamic_cast<const Tagged*>(k));
    }
  }
  // Needed before the next check, which a null result would also pass.
  ASSERT_NE(CachedCast<Tagged>(tagged), nullptr);
  EXPECT_NE(static_cast<void*>(CachedCast<Tagged>(tagged)), static_cast<void*>(tagged));
  EXPECT_EQ(CachedCast<Tagged>(tagged)->tag, 7);
}

// The table keeps every type it was given while it grows.
template <int N>
struct Numbered {};
template <int... N>
std::vector<const std::type_info*> NumberedTypes(std::integer_sequence<int, N...>) {
  // Each N makes a distinct type, so the pack expands to as many different type_info addresses as
  // the sequence has numbers.
  return {&typeid(Numbered<N>)...};
}

TEST(TypeTable, KeepsEveryTypeWhileItGrows) {
  const auto types = NumberedTypes(std::make_integer_sequence<int, 100>{});
  TypeTable<int> table;
  for (size_t i = 0; i < types.size(); ++i) {
    // A type not yet inserted must be absent however many others are already there.
    EXPECT_EQ(table.Find(types[i]), nullptr);
    table.Insert(types[i], static_cast<int>(i));
  }
  // A second pass after the last insertion, so that entries made early are looked up after all the
  // growth. The stored index shows whether a type got its own value or another's.
  for (size_t i = 0; i < types.size(); ++i) {
    ASSERT_NE(table.Find(types[i]), nullptr) << i;
    EXPECT_EQ(*table.Find(types[i]), static_cast<int>(i));
  }
}
