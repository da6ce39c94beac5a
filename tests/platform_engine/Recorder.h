// A component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace testing_support {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  // Puts one space between lines, so a whole run compares as one string such as "r.Awake
  // r.OnEnable".
  std::string Join() const {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

class Recorder : public platform::Component {
 public:
  // Not owned. It must outlive the component, because OnDestroy still writes to it; while null,
  // hooks go unrecorded.
  Journal* journal = nullptr;
  std::string tag = "r";
  // When false, only the three per-frame hooks are left out, which keeps the journal short over
  // many frames.
  bool recordFrames = true;

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    if (recordFrames) Add("Update");
  }
  void FixedUpdate() override {
    if (recordFrames) Add("Fixed");
  }
  void LateUpdate() override {
    if (recordFrames) Add("Late");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }

 private:
  void Add(const std::string& hook) {
    if (journal) journal->Add(tag + "." + hook);
  }
};

}  // namespace testing_support
