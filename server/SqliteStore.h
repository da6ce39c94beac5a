// The SQLite implementation of Store: one file in WAL mode, migrated to the newest schema
// when opened. Reads run on a small pool of read-only connections beside the writes. Writes
// are queued to one writer thread, which runs the writes waiting at that moment in one
// transaction (each in its own savepoint), so many concurrent writes share one commit and
// never hand a lock from thread to thread; BEGIN IMMEDIATE orders them against other
// processes such as the admin command. Every statement is prepared once per connection.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace server {

class SqliteConnection;

class SqliteStore final : public Store {
 public:
  // Opens (creating when missing) the database file and migrates it. Throws
  // std::runtime_error when the file cannot be opened or is newer than this program.
  SqliteStore(const std::string& path, int readers);
  ~SqliteStore() override;

  void Read(const std::function<void(StoreTx&)>& work) override;
  void Write(const std::function<void(StoreTx&)>& work) override;

  int SchemaVersion();

 private:
  struct Reader;
  struct WriteJob;
  void WriteLoop();
  void RunBatch(const std::vector<WriteJob*>& batch);

  std::unique_ptr<SqliteConnection> writer_;  // used by the writer thread only
  std::vector<std::unique_ptr<Reader>> readers_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::vector<WriteJob*> queue_;
  bool stopping_ = false;
  std::thread writerThread_;
};

}  // namespace server
