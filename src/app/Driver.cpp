/*
 * Turns command lines into input and queries on the running game, and each answer into one JSON
 * object. Serve reads the lines, Run splits one and finds its handler in a table, and the handler
 * fills the answer or throws, which Run turns into an error answer. Handlers that act on the game
 * queue input or move a clock and then run frames through Step, so the game has reacted before the
 * answer is read. Waiting goes through a second table of conditions, which "until" tests between
 * frames. The constructor fills both tables with the builtins before other layers add theirs.
 */
#include "app/Driver.h"

#include <iostream>
#include <memory>

#include "app/Nodes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace app {

using nlohmann::ordered_json;

// One pass over the characters; `any` remembers that a quote was seen, so "" yields an empty word
// while a run of spaces yields none. Quotes may open inside a word: a"b c"d is the single word ab
// cd. There is no escape, so a word can't contain a quote character.
std::vector<std::string> SplitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any || !cur.empty()) words.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  // Thrown before any command is looked up, so a line with an open quote has no effect on the
  // game.
  if (quoted) throw DriverError("unclosed quote");
  if (any || !cur.empty()) words.push_back(cur);
  return words;
}

float NumberArg(const std::string& text, const char* what) {
  if (std::optional<float> v = platform::ParseDecimal<float>(text)) return *v;
  throw DriverError(std::string(what) + " must be a number, not \"" + text + "\"");
}

int WholeArg(const std::string& text, const char* what) {
  if (std::optional<int> v = platform::ParseDecimal<int>(text)) return *v;
  throw DriverError(std::string(what) + " must be a number, not \"" + text + "\"");
}

namespace {
// Checks the lower bound only; words beyond `n` are ignored. Handlers call it before they index
// their arguments, since operator[] on a vector doesn't check the range.
void Need(const Driver::Args& a, size_t n, const std::string& usage) {
  if (a.size() < n) throw DriverError("usage: " + usage);
}
}  // namespace

// The engine and the clocks are held by reference, so they must outlive the driver.
Driver::Driver(platform::Engine& engine, platform::ManualRealClock& real,
               platform::ManualWallClock& wall)
    : engine_(engine), real_(real), wall_(wall) {
  AddBuiltins();
}

// Adding a name that is already there replaces the earlier command, builtins included.
void Driver::Add(const std::string& name, std::string usage, Command command) {
  commands_[name] = {std::move(usage), std::move(command)};
}

// `args` counts neither the condition's name nor the timeout. "until" checks that this many words
// are present before it calls the condition, so the condition may index them without a check of
// its own.
void Driver::AddCondition(const std::string& name, size_t args, Condition condition) {
  conditions_[name] = {args, std::move(condition)};
}

// May run fewer frames than asked: the loop ends as soon as the game requests to quit, and a zero
// or negative count runs none.
void Driver::Step(int frames) {
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    // While requests are on the wire, game time keeps pace with the network (at most a frame
    // of real time per frame), so the game's timeouts and retry intervals mean what they say;
    // with nothing running, frames go as fast as they can.
    if (auto* http = platform::HttpClient::Current(); http && http->runningCount() > 0)
      http->WaitForActivity(kFrame);
    engine_.Frame(kFrame);
  }
}

// Tests before stepping, so a condition that already holds costs no frame.
bool Driver::StepUntil(const std::function<bool()>& ready, float timeoutSeconds) {
  // Adding a half before the cast rounds to the nearest frame: 10 s is 600 frames, even if the
  // division comes out as 599.99, which a bare cast would cut to 599.
  int limit = static_cast<int>(timeoutSeconds / kFrame + 0.5f);
  for (int i = 0; i <= limit; ++i) {
    if (ready()) return true;
    // After a quit request Step runs no more frames, so further turns would only repeat the same
    // test.
    if (engine_.quitRequested()) return false;
    Step();
  }
  // The last Step may have made the condition true, so it is tested once more before the wait
  // counts as timed out.
  return ready();
}

// Errors derived from std::exception end up in the answer, so a refused command doesn't stop
// Serve. A line without words is answered with a plain ok.
ordered_json Driver::Run(const std::string& line) {
  ordered_json out;
  out["ok"] = true;
  try {
    Args words = SplitCommand(line);
    if (words.empty()) return out;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) throw DriverError("unknown command \"" + words[0] + "\" (try help)");
    Args args(words.begin() + 1, words.end());
    it->second.run(args, out);
  } catch (const std::exception& e) {
    // The handler may have filled in members before it threw, as "tap" does with x and y when the
    // tap missed. Starting from a new object drops them, so an error answer holds just "ok" and
    // "error".
    out = ordered_json::object();
    out["ok"] = false;
    out["error"] = e.what();
  }
  return out;
}

// Blank lines and those starting with # get no answer; each other line gets exactly one, so a
// caller can pair answers with commands by counting.
void Driver::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!done_ && std::getline(in, line)) {
    // Input with CRLF line ends leaves the \r on the line, where it would become part of the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    ordered_json answer = Run(line);
    // The game asked to quit (the back key, a refused agreement): this answer is the last.
    if (engine_.quitRequested() && !done_) {
      // The "quit" command sets done_ itself, so this member appears only when the game asked to
      // quit on its own.
      answer["quit"] = true;
      done_ = true;
    }
    // An indent of -1 keeps the object on one line. The replace handler matters because dump
    // throws by default on invalid UTF-8, for example a label text cut in the middle of a
    // character.
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // A program waiting at the other end of a pipe would otherwise not see the answer until the
    // buffer filled.
    out.flush();
  }
}

// Many of these handlers capture `this`, so they are tied to this very object and must not be
// called after it is gone.
void Driver::AddBuiltins() {
  Add("help", "help", [this](const Args&, ordered_json& out) {
    ordered_json list = ordered_json::array();
    for (auto& [name, e] : commands_) list.push_back(e.usage);
    out["commands"] = list;
  });
  Add("frames", "frames N", [this](const Args& a, ordered_json& out) {
    Need(a, 1, "frames N");
    Step(static_cast<int>(NumberArg(a[0], "N")));
    out["frame"] = platform::Time::frameCount();
  });
  Add("wait", "wait SECONDS", [this](const Args& a, ordered_json& out) {
    Need(a, 1, "wait SECONDS");
    // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is one, and 0.008 s is none.
    Step(static_cast<int>(NumberArg(a[0], "SECONDS") / kFrame + 0.5f));
    out["time"] = platform::Time::time();
  });
  // A condition's outer function runs once per "until" and the test it returns runs between
  // frames. The test copies its words, because the argument vector is a temporary that is gone by
  // the first test.
  AddCondition("exists", 1, [](const Args& a) -> std::function<bool()> {
    std::string node = a[0];
    return [node] { return FindNode(node) != nullptr; };
  });
  AddCondition("tappable", 1, [](const Args& a) -> std::function<bool()> {
    std::string node = a[0];
    // Interactable, reached by a tap, and standing still since the frame before.
    auto last = std::make_shared<ordered_json>();
    // The test needs a memory from one frame to the next. It is held by a shared pointer so that
    // copies of the std::function go on using the same one.
    return [node, last] { return StandsStillForTap(node, *last); };
  });
  AddCondition("shown", 1, [](const Args& a) -> std::function<bool()> {
    std::string node = a[0];
    return [node] {
      platform::GameObject* g = FindNode(node);
      return g && platform::CanvasGroup::EffectiveAlpha(g) > 0;
    };
  });
  // Looks the path up anew each time, so a new node under the same path keeps the condition false.
  AddCondition("gone", 1, [](const Args& a) -> std::function<bool()> {
    std::string node = a[0];
    return [node] { return FindNode(node) == nullptr; };
  });
  AddCondition("text", 2, [](const Args& a) -> std::function<bool()> {
    std::string node = a[0], part = a[1];
    return [node, part] { return NodeText(node).find(part) != std::string::npos; };
  });
  Add("until",
      "until CONDITION ARGS [TIMEOUT]  (exists NODE | gone NODE | shown NODE | tappable NODE | "
      "text NODE SUBSTRING | …)",
      [this](const Args& a, ordered_json& out) {
        if (a.empty()) throw DriverError("usage: until CONDITION ARGS [TIMEOUT]");
        auto it = conditions_.find(a[0]);
        if (it == conditions_.end()) throw DriverError("until: unknown condition \"" + a[0] + "\"");
        const size_t count = it->second.first;
        // Has to come before the words are sliced below, which would otherwise run past the end of
        // the vector.
        if (a.size() < 1 + count)
          throw DriverError("until " + a[0] + ": " + std::to_string(count) + " word(s) expected");
        std::function<bool()> ready = it->second.second(Args(a.begin() + 1, a.begin() + 1 + count));
        // The timeout is the first word after the condition's own. In "until text Title Hello 5"
        // the condition takes two words, so the timeout is a[3], 5 s; without it the wait lasts 10
        // s.
        float timeout = a.size() > 1 + count ? NumberArg(a[1 + count], "TIMEOUT") : 10;
        if (!StepUntil(ready, timeout))
          throw DriverError("until " + a[0] + " " + a[1] + ": not reached in " +
                            std::to_string(timeout) + " s");
        out["time"] = platform::Time::time();
      });
  Add("tap",
      "tap NODE  (NODE: a path from a root or a name; NAME#N is the N-th active "
      "child of that name, e.g. Content/Item#3)",
      [this](const Args& a, ordered_json& out) {
        Need(a, 1, "tap NODE");
        platform::GameObject* target = FindNode(a[0]);
        // Only nodes with a RectTransform count as UI. Scene objects, such as an animal, skip the
        // checks for a refused or missed tap below.
        const bool ui =
            target && dynamic_cast<platform::RectTransform*>(target->transform()) != nullptr;
        platform::Vector2 at = TapPoint(a[0]);  // refuses when something else would get the tap
        // Remembered before any input is sent, because the tap may change the scene and the same
        // path could then lead to a different object.
        platform::Ref<platform::GameObject> aimed(FindNode(a[0]));
        if (ui)
          if (std::string refused = TapRefused(a[0], at); !refused.empty())
            throw DriverError(refused);
        if (ui)
          if (auto* events = platform::EventSystem::current()) events->ForgetTaps();
        // Press and release are queued with a frame between them, so the game handles them in
        // separate frames as with a real finger.
        platform::Input::QueuePointerDown(at);
        Step();
        platform::Input::QueuePointerUp(at);
        Step();
        out["x"] = at.x;
        out["y"] = at.y;
        if (ui)
          if (std::string missed = TapMissed(aimed, a[0]); !missed.empty())
            throw DriverError(missed);
      });
  // Unlike "tap", this doesn't look at what lies under the point, so it reports no missed or
  // refused tap.
  Add("tap-at", "tap-at X Y", [this](const Args& a, ordered_json&) {
    Need(a, 2, "tap-at X Y");
    platform::Vector2 at{NumberArg(a[0], "X"), NumberArg(a[1], "Y")};
    platform::Input::QueuePointerDown(at);
    Step();
    platform::Input::QueuePointerUp(at);
    Step();
  });
  Add("drag", "drag X1 Y1 X2 Y2 SECONDS", [this](const Args& a, ordered_json&) {
    Need(a, 5, "drag X1 Y1 X2 Y2 SECONDS");
    platform::Vector2 from{NumberArg(a[0], "X1"), NumberArg(a[1], "Y1")};
    platform::Vector2 to{NumberArg(a[2], "X2"), NumberArg(a[3], "Y2")};
    // At least one frame, so that even a drag of 0 s makes a move. With 0.5 s there are 30 moves,
    // each a thirtieth of the way, and the last lands on the end point before the release.
    int frames = std::max(1, static_cast<int>(NumberArg(a[4], "SECONDS") / kFrame + 0.5f));
    platform::Input::QueuePointerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      platform::Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / frames));
      Step();
    }
    platform::Input::QueuePointerUp(to);
    Step();
  });
  Add("key", "key back", [this](const Args& a, ordered_json&) {
    Need(a, 1, "key back");
    if (a[0] != "back") throw DriverError("key: only \"back\" is known");
    platform::Input::QueueKeyDown(platform::KeyCode::Escape);
    Step();
  });
  Add("tree", "tree [NODE]",
      [](const Args& a, ordered_json& out) { out["tree"] = NodeTree(a.empty() ? "" : a[0]); });
  Add("rect", "rect NODE", [](const Args& a, ordered_json& out) {
    Need(a, 1, "rect NODE");
    out["rect"] = ScreenRect(a[0]);
  });
  Add("text", "text NODE", [](const Args& a, ordered_json& out) {
    Need(a, 1, "text NODE");
    if (!FindNode(a[0])) throw DriverError("no node " + a[0]);
    out["text"] = NodeText(a[0]);
  });
  // Returns only what was logged since the previous call. After a call that saw 5 lines, the next
  // one starts at index 5, which relies on the sink keeping its old lines in place.
  Add("log", "log", [this](const Args&, ordered_json& out) {
    auto lines = log_.Lines();
    ordered_json list = ordered_json::array();
    for (size_t i = logSeen_; i < lines.size(); ++i) {
      const char* level = lines[i].level == platform::LogLevel::Error     ? "error"
                          : lines[i].level == platform::LogLevel::Warning ? "warning"
                                                                          : "log";
      list.push_back({{"level", level}, {"text", lines[i].text}});
    }
    logSeen_ = lines.size();
    out["lines"] = list;
  });
  // Jumps the wall clock alone, as if the device's date had been changed; "background" moves real
  // time as well. The frame after it lets the game notice before the answer is made.
  Add("clock", "clock advance SECONDS", [this](const Args& a, ordered_json& out) {
    Need(a, 2, "clock advance SECONDS");
    if (a[0] != "advance") throw DriverError("clock: only \"advance\" is known");
    wall_.Advance(NumberArg(a[1], "SECONDS"));
    Step();
    out["unix"] = static_cast<int64_t>(wall_.UnixSeconds());
  });
  Add("background", "background SECONDS", [this](const Args& a, ordered_json& out) {
    Need(a, 1, "background SECONDS");
    // Parsed before the pause, so a bad number is refused while the game is still running and
    // can't leave it paused.
    float seconds = NumberArg(a[0], "SECONDS");
    // The clocks must move between the two calls: pausing then happens at the old time and
    // resuming at the new one, so the game can measure the gap.
    engine_.SetPaused(true);
    wall_.Advance(seconds);  // no frames run in the background, but the clocks go on
    real_.Advance(seconds);
    engine_.SetPaused(false);
    Step();
    out["unix"] = static_cast<int64_t>(wall_.UnixSeconds());
  });
  Add("quit", "quit", [this](const Args&, ordered_json&) {
    engine_.Quit();
    done_ = true;
  });
}

}  // namespace app
