#include "core/ClassObjectPool.h"

namespace game {

void ClassObjectPool::SetResideCount(std::type_index type, uint8_t count) {
  std::lock_guard lock(m_Lock);
  ClassObjectCount[type] = count;
}

uint8_t ClassObjectPool::ResideCount(std::type_index type) const {
  std::lock_guard lock(m_Lock);
  auto it = ClassObjectCount.find(type);
  return it == ClassObjectCount.end() ? 0 : it->second;
}

void ClassObjectPool::Release() {
  // The dropped objects are destroyed after the lock is let go, in case their destructors
  // come back to the pool.
  std::deque<std::shared_ptr<void>> dropped;
  {
    std::lock_guard lock(m_Lock);
    for (auto& [type, queue] : m_ClassObjectPoolDic) {
      auto it = ClassObjectCount.find(type);
      size_t keep = it == ClassObjectCount.end() ? 0 : it->second;
      while (queue.size() > keep) {
        dropped.push_back(std::move(queue.front()));
        queue.pop_front();
      }
    }
  }
}

size_t ClassObjectPool::IdleCount(std::type_index type) const {
  std::lock_guard lock(m_Lock);
  auto it = m_ClassObjectPoolDic.find(type);
  return it == m_ClassObjectPoolDic.end() ? 0 : it->second.size();
}

}  // namespace game
