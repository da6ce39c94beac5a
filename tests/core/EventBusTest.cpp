/*
 * Checks the message bus: listeners register a MsgCallback under an EventMsgID, an integer or a
 * string, and a dispatch passes one MsgArgs array to the callbacks of that key in registration
 * order. Callbacks are compared for equality, which is what makes duplicates collapse and removal
 * work. The fixture resets the MessageManager singleton before and after a test, so no
 * registration leaks into the next one. The last tests cover the typed reading of arguments, where
 * a mismatch is logged and gives a fallback value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "core/EventMsgID.h"
#include "core/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace game;

namespace {

// Appends a character per call, so the log string shows which listeners ran, how often and in what
// order.
struct Listener {
  std::string* log;
  char id;
  void On(const MsgArgs&) { *log += id; }
  void Other(const MsgArgs&) { *log += '?'; }
};

// Builds a new callback at each call. Two of them are equal when object and method match, so On(a)
// can later remove what another On(a) added. The callback points at the listener, which must stay
// in place while it is registered.
MsgCallback On(Listener& l) {
  return MsgCallback::Bind<&Listener::On>(&l);
}

class EventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { NormalSingleton<MessageManager>::ResetForTests(); }
  void TearDown() override { NormalSingleton<MessageManager>::ResetForTests(); }
  MessageManager& bus() { return *MessageManager::Inst(); }

  std::string log;
  platform::MemoryLogSink sink;
};

// ---- The identifiers ------------------------------------------------------------------------

static_assert(static_cast<int>(EventMsgID::EVENT_GAME_PAUSE) == 0);
// These checks pin the numeric values, so inserting or moving an enumerator in a way that shifts
// them stops the build.
static_assert(static_cast<int>(EventMsgID::EVENT_TongYong) == 8);
static_assert(static_cast<int>(EventMsgID::EVENT_GUIDE_FRESHTIPTEXT) == 51);
static_assert(static_cast<int>(EventMsgID::EVENT_GAME_REFREUSERDATA) == 100);
static_assert(static_cast<int>(EventMsgID::EVENT_PA_USER) == 119);
static_assert(static_cast<int>(EventMsgID::EVENT_GAME_ChangePosFly) == 207);
static_assert(EventMsgID::EVENT_LoginOut == EventMsgID::EVENT_ILLEGALUSER);

// The two names share one value and therefore one listener list. Registering under either and
// dispatching under the other reaches both listeners, in the order they were added.
TEST_F(EventBusTest, LoginOutReachesTheListenersOfIllegalUser) {
  Listener a{&log, 'a'}, b{&log, 'b'};
  bus().AddListener(EventMsgID::EVENT_ILLEGALUSER, On(a));
  bus().AddListener(EventMsgID::EVENT_LoginOut, On(b));
  bus().DispatchMsg(EventMsgID::EVENT_LoginOut, {});
  EXPECT_EQ(log, "ab");
  bus().DispatchMsg(EventMsgID::EVENT_ILLEGALUSER, {});
  EXPECT_EQ(log, "abab");
}

// ---- Registration -----------------------------------------------------------------------------

TEST_F(EventBusTest, ADuplicateRegistrationRunsOnceAndOneRemovalUnregisters) {
  Listener a{&log, 'a'};
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, On(a));
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, On(a));
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {});
  EXPECT_EQ(log, "a");
  // The second registration was dropped when it was added, not skipped at dispatch, so the list
  // holds one entry and a single removal empties it.
  EXPECT_EQ(bus().msgSystem().Find(EventMsgID::EVENT_GAME_TIP)->Count(), 1u);

  bus().RemoveListener(EventMsgID::EVENT_GAME_TIP, On(a));
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {});
  EXPECT_EQ(log, "a");
  // The key's entry stays, empty.
  ASSERT_NE(bus().msgSystem().Find(EventMsgID::EVENT_GAME_TIP), nullptr);
  EXPECT_TRUE(bus().msgSystem().Find(EventMsgID::EVENT_GAME_TIP)->Empty());
}

TEST_F(EventBusTest, TwoObjectsWithTheSameMethodBothRunInRegistrationOrder) {
  Listener a{&log, 'a'}, b{&log, 'b'};
  // b goes first on purpose: the expected text starts with 'b', which rules out any ordering by
  // name or by address in the order of declaration.
  bus().AddListener(EventMsgID::EVENT_GAME_REFREUSERDATA, On(b));
  bus().AddListener(EventMsgID::EVENT_GAME_REFREUSERDATA, On(a));
  bus().AddListener(EventMsgID::EVENT_GAME_REFREUSERDATA,
                    MsgCallback::Bind<&Listener::Other>(&a));  // same object, other method
  bus().DispatchMsg(EventMsgID::EVENT_GAME_REFREUSERDATA, {});
  EXPECT_EQ(log, "ba?");
}

TEST_F(EventBusTest, ALambdaListenerIsEqualToItsCopiesOnly) {
  // A lambda has no object and method to compare, so whoever wants to unregister it must keep the
  // callback or a copy of it.
  MsgCallback first = [&](const MsgArgs&) { log += 'l'; };
  MsgCallback copy = first;
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, first);
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, copy);
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, [&](const MsgArgs&) { log += 'm'; });
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP);
  EXPECT_EQ(log, "lm");
  bus().RemoveListener(EventMsgID::EVENT_GAME_TIP, copy);
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP);
  // The first dispatch wrote "lm". After the removal only the other lambda is left, which adds one
  // more 'm'.
  EXPECT_EQ(log, "lmm");
}

TEST_F(EventBusTest, UnknownKeysAndUnknownCallbacksDoNothing) {
  Listener a{&log, 'a'}, b{&log, 'b'};
  bus().DispatchMsg(EventMsgID::EVENT_GAME_RECORD, {1, 2});
  bus().RemoveListener(EventMsgID::EVENT_GAME_RECORD, On(a));
  // Neither dispatching nor removing creates an entry for a key that was not known before.
  EXPECT_EQ(bus().msgSystem().Find(EventMsgID::EVENT_GAME_RECORD), nullptr);
  bus().AddListener(EventMsgID::EVENT_GAME_RECORD, On(a));
  // The key exists by now but b was not added to it, so a stays registered.
  bus().RemoveListener(EventMsgID::EVENT_GAME_RECORD, On(b));
  bus().AddListener(EventMsgID::EVENT_GAME_RECORD, MsgCallback{});  // empty: refused
  bus().DispatchMsg(EventMsgID::EVENT_GAME_RECORD, {});
  EXPECT_EQ(log, "a");
  EXPECT_EQ(bus().msgSystem().Find(EventMsgID::EVENT_GAME_RECORD)->Count(), 1u);
}

// ---- Dispatch ---------------------------------------------------------------------------------

TEST_F(EventBusTest, AnEmptyArgumentArrayReachesListenersThatTakeNoArguments) {
  // Starts at a value the callback cannot produce here, so a 0 afterwards proves that it ran.
  size_t seen = 99;
  bus().AddListener(EventMsgID::EVENT_GAME_REFREUSER,
                    [&](const MsgArgs& args) { seen = args.size(); });
  bus().DispatchMsg(EventMsgID::EVENT_GAME_REFREUSER, {});
  EXPECT_EQ(seen, 0u);
}

TEST_F(EventBusTest, ListenersGetTheSameArgumentArrayInTheSendersOrder) {
  std::vector<const MsgArgs*> seen;
  std::string text;
  float progress = 0;
  bus().AddListener(EventMsgID::EVENT_GAME_GETUSERICON, [&](const MsgArgs& args) {
    // The address is kept for comparison only. It shows that listeners get the sender's own array
    // and not a copy.
    seen.push_back(&args);
    text = ArgAs<std::string>(args, 1);
  });
  bus().AddListener(EventMsgID::EVENT_GAME_GETUSERICON, [&](const MsgArgs& args) {
    seen.push_back(&args);
    progress = ArgAs<float>(args, 0);
  });
  MsgArgs args{0.25f, std::string("牧场主")};
  bus().DispatchMsg(EventMsgID::EVENT_GAME_GETUSERICON, args);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &args);
  EXPECT_EQ(seen[1], &args);
  EXPECT_EQ(text, "牧场主");
  EXPECT_FLOAT_EQ(progress, 0.25f);
}

// Changes made by a running callback take effect from the next dispatch. The first run therefore
// gives "1b" although b was removed and late was added along the way. In the second run the
// callback repeats both changes, which then do nothing, and the result is "1n".
TEST_F(EventBusTest, ADispatchRunsTheCallOrderAsItWasWhenItBegan) {
  Listener late{&log, 'n'}, b{&log, 'b'};
  MsgCallback first = [&](const MsgArgs&) {
    log += '1';
    bus().AddListener(EventMsgID::EVENT_GAME_TIP, On(late));  // not in this dispatch
    bus().RemoveListener(EventMsgID::EVENT_GAME_TIP, On(b));  // still runs in this one
  };
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, first);
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, On(b));
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {});
  EXPECT_EQ(log, "1b");
  log.clear();
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {});
  EXPECT_EQ(log, "1n");
}

TEST_F(EventBusTest, AListenerMayRegisterForANewKeyDuringADispatch) {
  Listener a{&log, 'a'};
  bus().AddListener(EventMsgID::EVENT_GAME_TIP, [&](const MsgArgs&) {
    log += 't';
    // Enough new keys to make the map grow while its entry for EVENT_GAME_TIP is running.
    for (int key = 1000; key < 1100; ++key) bus().AddListener(key, On(a));
  });
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {});
  // Key 1050 lies in the middle of the added range, and a hit there shows that the registrations
  // made during the dispatch are usable.
  bus().DispatchMsg(1050, {});
  EXPECT_EQ(log, "ta");
}

TEST_F(EventBusTest, AThrowingCallbackStopsTheDispatchAndReachesTheSender) {
  Listener a{&log, 'a'}, c{&log, 'c'};
  bus().AddListener(EventMsgID::EVENT_Tips, On(a));
  bus().AddListener(EventMsgID::EVENT_Tips,
                    [](const MsgArgs&) { throw std::runtime_error("listener failed"); });
  bus().AddListener(EventMsgID::EVENT_Tips, On(c));
  // The exception passes through DispatchMsg to the caller. Listeners before the throwing one have
  // run, and c behind it does not.
  EXPECT_THROW(bus().DispatchMsg(EventMsgID::EVENT_Tips, {}), std::runtime_error);
  EXPECT_EQ(log, "a");
  // The bus is unharmed: the next dispatch starts from the first listener again.
  EXPECT_THROW(bus().DispatchMsg(EventMsgID::EVENT_Tips, {}), std::runtime_error);
  EXPECT_EQ(log, "aa");
}

// ---- The integer and string channels -------------------------------------------------------

TEST_F(EventBusTest, TheIntegerChannelCarriesALandsAnimalCount) {
  int land3 = -1, land4 = -1;
  bus().AddListener(3, [&](const MsgArgs& args) { land3 = ArgAs<int32_t>(args, 0); });
  bus().AddListener(4, [&](const MsgArgs& args) { land4 = ArgAs<int32_t>(args, 0); });
  // The argument's type picks the overload: a plain 3 addresses the integer channel, while an
  // EventMsgID of the same value goes elsewhere.
  bus().DispatchMsg(3, {int32_t{7}});
  EXPECT_EQ(land3, 7);
  EXPECT_EQ(land4, -1);
  // The integer channel and the EventMsgID channel are separate maps.
  bus().DispatchMsg(EventMsgID::EVENT_GAME_TIP, {int32_t{9}});  // value 3
  EXPECT_EQ(land3, 7);
}

TEST_F(EventBusTest, TheStringChannelWorksThroughTheInterface) {
  IMessageSystem& system = bus();
  Listener a{&log, 'a'};
  system.AddListener("farm.refresh", On(a));
  // A literal, a std::string and a std::string_view with the same text name the same key, so this
  // is a duplicate and the dispatch runs a once.
  system.AddListener(std::string("farm.refresh"), On(a));
  system.DispatchMsg("farm.refresh", {});
  system.DispatchMsg("farm.other", {});
  EXPECT_EQ(log, "a");
  system.RemoveListener(std::string_view("farm.refresh"), On(a));
  system.DispatchMsg("farm.refresh", {});
  EXPECT_EQ(log, "a");
}

TEST_F(EventBusTest, MessageSystemWorksOnItsOwn) {
  MessageSystem system;
  Listener a{&log, 'a'};
  system.AddListener(EventMsgID::EVENT_AP, On(a));
  system.DispatchMsg(EventMsgID::EVENT_AP);
  EXPECT_EQ(log, "a");
  // A separate MessageSystem shares no state with the singleton, where the key remains unknown.
  EXPECT_EQ(bus().msgSystem().Find(EventMsgID::EVENT_AP), nullptr);
}

TEST_F(EventBusTest, DispatchingToTenListenersAllocatesNothing) {
  if (!alloc_counter::kEnabled) GTEST_SKIP() << "allocations are not counted under the sanitizer";
  std::vector<Listener> listeners;
  for (int i = 0; i < 10; ++i) listeners.push_back({&log, static_cast<char>('0' + i)});
  // Binding waits until the vector is complete, because growing it would move the listeners and
  // leave the bound pointers dangling.
  for (auto& l : listeners) bus().AddListener(EventMsgID::EVENT_GAME_GET_red, On(l));
  // Seven dispatches to ten listeners write 70 characters. Reserving room up front keeps the
  // string's own growth out of the allocation count.
  log.reserve(128);
  const MsgArgs args{true};
  bus().DispatchMsg(EventMsgID::EVENT_GAME_GET_red, args);  // warm

  alloc_counter::Scope scope;
  for (int i = 0; i < 3; ++i) {
    bus().DispatchMsg(EventMsgID::EVENT_GAME_GET_red, args);
    bus().DispatchMsg(EventMsgID::EVENT_GAME_GET_red, {});
    bus().DispatchMsg(12345, {});
    // This key has 16 characters, too long for the inline buffer of some std::string
    // implementations, so a lookup that built a string would be counted there.
    bus().DispatchMsg("never.registered", {});
  }
  EXPECT_EQ(scope.allocations(), 0u);
  // The warm-up adds 10 characters and the loop 3 times 20. The two dispatches to unregistered
  // keys add nothing.
  EXPECT_EQ(log.size(), 70u);
}

// ---- Reading arguments ------------------------------------------------------------------------

TEST(EventBusArgs, ReadsElementsAsTheWantedType) {
  // An invented address that is only compared and never dereferenced.
  platform::GameObject* object = reinterpret_cast<platform::GameObject*>(0x10);
  MsgArgs args{int32_t{3}, 2.5, true, "文本", std::string("text"), object, nullptr};
  EXPECT_EQ(ArgAs<int32_t>(args, 0), 3);
  EXPECT_FLOAT_EQ(ArgAs<float>(args, 0), 3.0f);  // numbers convert
  // The element is the double 2.5, and reading it as an int drops the fraction.
  EXPECT_EQ(ArgAs<int>(args, 1), 2);
  EXPECT_TRUE(ArgAs<bool>(args, 2));
  EXPECT_EQ(ArgAs<std::string>(args, 3), "文本");  // a C text reads as std::string
  EXPECT_EQ(ArgAs<std::string>(args, 4), "text");
  EXPECT_EQ(ArgAs<platform::GameObject*>(args, 5), object);
  EXPECT_EQ(ArgAs<const platform::GameObject*>(args, 5), object);
  EXPECT_EQ(ArgAs<platform::GameObject*>(args, 6), nullptr);
  EXPECT_EQ(*ArgPtr<std::string>(args, 4), "text");
  // ArgPtr wants the exact stored type. Element 3 was stored as a C text, so there is no
  // std::string to point at, although ArgAs can convert it.
  EXPECT_EQ(ArgPtr<std::string>(args, 3), nullptr);
  EXPECT_EQ(TryArgAs<int>(args, 4), std::nullopt);
  // An index past the end gives nullopt, just like a type that does not fit.
  EXPECT_EQ(TryArgAs<int>(args, 40), std::nullopt);
  EXPECT_EQ(TryArgAs<double>(args, 1), 2.5);
}

TEST(EventBusArgs, AMismatchLogsClearlyAndGivesTheFallback) {
  platform::MemoryLogSink sink;
  MsgArgs args{std::string("text"), std::any{}};
  EXPECT_EQ(ArgAs<int>(args, 0), 0);
  EXPECT_TRUE(
      sink.Contains(platform::LogLevel::Error, "MsgArgs[0]: wanted int, holds std::string"));
  EXPECT_FALSE(ArgAs<bool>(args, 3));
  EXPECT_TRUE(sink.Contains("MsgArgs[3]: wanted bool, but the array has 2 element(s)"));
  // The third argument replaces the default fallback, which is zero for int and false for bool in
  // the reads above.
  EXPECT_EQ(ArgAs<float>(args, 1, -1.0f), -1.0f);
  EXPECT_TRUE(sink.Contains("MsgArgs[1]: wanted float, holds nothing"));
  // The stored int 1 is not converted, so the result is the fallback false.
  EXPECT_FALSE(ArgAs<bool>(MsgArgs{1}, 0));  // bool is not a number here
}

}  // namespace
