/*
 * Checks equality, empty calls and list editing of delegates. Listeners append a letter to a
 * shared string, so its text shows who was called and in what order. Removal relies on the
 * equality rules tested first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Log.h"

using namespace platform;

namespace {

struct Listener {
  std::string* out;
  char id;
  void On() { *out += id; }
  void Other() { *out += '?'; }
};

TEST(Delegate, BoundMethodsCompareByTargetAndMethod) {
  std::string s;
  Listener a{&s, 'a'}, b{&s, 'b'};
  using D = Delegate<void()>;
  EXPECT_EQ(D::Bind<&Listener::On>(&a), D::Bind<&Listener::On>(&a));
  EXPECT_FALSE(D::Bind<&Listener::On>(&a) == D::Bind<&Listener::On>(&b));
  EXPECT_FALSE(D::Bind<&Listener::On>(&a) == D::Bind<&Listener::Other>(&a));
  D lambda = [&] { s += 'l'; };
  D copy = lambda;
  EXPECT_EQ(lambda, copy);
  // Equality follows the copied delegate, not the code: a second lambda with the same body is a
  // different target.
  EXPECT_FALSE(lambda == D([&] { s += 'l'; }));
}

TEST(Delegate, AnEmptyDelegateIsANoOpThatLogsAnError) {
  MemoryLogSink log;
  Delegate<void()> none;
  Delegate<int(int)> noValue = nullptr;
  none();
  // With no target to supply a result, the call returns zero.
  EXPECT_EQ(noValue(7), 0);
  EXPECT_EQ(log.Count("an empty delegate was invoked"), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "an empty delegate was invoked"));
}

TEST(MulticastDelegate, RemovesTheLastEqualEntryAndInvokesASnapshot) {
  std::string s;
  Listener a{&s, 'a'}, b{&s, 'b'};
  using D = Delegate<void()>;
  MulticastDelegate<void()> m;
  m += D::Bind<&Listener::On>(&a);
  m += D::Bind<&Listener::On>(&b);
  m += D::Bind<&Listener::On>(&a);
  m();
  EXPECT_EQ(s, "aba");
  m -= D::Bind<&Listener::On>(&a);
  s.clear();
  m();
  // From a, b, a the last a goes, leaving "ab"; removing the first would give "ba".
  EXPECT_EQ(s, "ab");
  EXPECT_FALSE(m.Remove(D::Bind<&Listener::Other>(&a)));

  // Edits made during an invocation apply to the next one.
  MulticastDelegate<void()> edits;
  D first = [&] {
    s += '1';
    edits += D::Bind<&Listener::On>(&b);
  };
  D second = [&] {
    s += '2';
    edits -= first;
  };
  edits += first;
  edits += second;
  s.clear();
  // This call runs the list as it stood, first then second, while they append b and remove first.
  // The next call finds second and b, hence "2b".
  edits();
  EXPECT_EQ(s, "12");
  s.clear();
  edits();
  EXPECT_EQ(s, "2b");
}

}  // namespace
