// The game's synchronous publish/subscribe bus. A sender dispatches an EventMsgID
// (or a land index on the integer channel) with an array of boxed arguments; every listener
// registered for it is called at once, on the sender's thread, in registration order.
//
//   auto& bus = *MessageManager::Inst();
//   bus.AddListener(EventMsgID::EVENT_GAME_GET_red, MsgCallback::Bind<&Hud::OnRed>(this));
//   bus.DispatchMsg(EventMsgID::EVENT_GAME_GET_red, {true});
//   void Hud::OnRed(const MsgArgs& args) { bool up = ArgAs<bool>(args, 0); ... }
//
// Main thread only. Listeners are compared by target and method, so registering the same
// bound method twice keeps one registration; lambdas are for listeners nobody removes.
#pragma once

#include "core/EventMsgID.h"
#include "core/MessageSystem.h"
#include "core/Singleton.h"

namespace game {

class MessageManager final : public NormalSingleton<MessageManager>, public IMessageSystem {
 public:
  ~MessageManager() override = default;

  void AddListener(EventMsgID key, const MsgCallback& callback);
  void RemoveListener(EventMsgID key, const MsgCallback& callback);
  void DispatchMsg(EventMsgID key, const MsgArgs& args = {});

  void AddListener(int32_t key, const MsgCallback& callback) override;
  void RemoveListener(int32_t key, const MsgCallback& callback) override;
  void DispatchMsg(int32_t key, const MsgArgs& args) override;
  void AddListener(std::string_view key, const MsgCallback& callback) override;
  void RemoveListener(std::string_view key, const MsgCallback& callback) override;
  void DispatchMsg(std::string_view key, const MsgArgs& args) override;

  const MessageSystem& msgSystem() const { return _msgSystem; }

 private:
  friend class NormalSingleton<MessageManager>;
  MessageManager() = default;

  MessageSystem _msgSystem;
};

}  // namespace game
