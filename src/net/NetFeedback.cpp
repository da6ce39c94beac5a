/*
 * Supplies the logging default for player-facing network messages and the switch that lets another
 * implementation take over. Callers go through Current(), which reads one shared pointer on each
 * call, so a replacement counts from the next call on. The three status checks follow one pattern:
 * log the status, answer false when the reply brought no content, and only then compare the
 * number.
 */
#include "net/NetFeedback.h"

#include "core/ProcessState.h"
#include "platform/engine/Log.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { NetFeedback::Install(nullptr); });
}  // namespace

namespace {

// Returned by reference so that Install can assign through it. As a function-local static it is
// ready even when another file's static initialiser calls in first.
NetFeedback*& Installed() {
  static NetFeedback* installed = nullptr;
  return installed;
}

// Logs a status check the way the views' checks do, and says whether any content came.
bool LogCheck(const char* check, int32_t status, const PopupTexts& content) {
  platform::Debug::Log(std::string(check) + " status " + std::to_string(status));
  if (!content) {
    platform::Debug::Log("内容为空！！！！！");
    return false;
  }
  return true;
}

}  // namespace

void NetFeedback::ShowTip(const std::string& text) {
  platform::Debug::Log("tip: " + text);
}

bool NetFeedback::CheckUserStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!LogCheck("user", status, popUpContent)) return false;
  // Content decides before the number does: 8 with content gives true, 8 without content has
  // already given false, and 6 gives false either way.
  return status == 7 || status == 8 || status == 9;
}

bool NetFeedback::CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!LogCheck("logout", status, popUpContent)) return false;
  return status == 0;
}

bool NetFeedback::CheckCommonStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!LogCheck("common", status, popUpContent)) return false;
  return status == 1;
}

void NetFeedback::ShowNoNetView() {
  platform::Debug::Log("no network: UI/TIP_UI/MainViewTipNoNet");
}

void NetFeedback::HideNoNetView() {}

NetFeedback& NetFeedback::Current() {
  static NetFeedback fallback;
  NetFeedback* installed = Installed();
  return installed ? *installed : fallback;
}

void NetFeedback::Install(NetFeedback* feedback) {
  Installed() = feedback;
}

}  // namespace game
