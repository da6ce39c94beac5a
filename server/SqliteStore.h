// The SQLite implementation of Store: one file in WAL mode, migrated to the newest schema
// when opened. Reads run on a small pool of read-only connections beside the writes. Writes
// are queued to one writer thread, which runs the writes waiting at that moment in one
// transaction (each in its own savepoint), so many concurrent writes share one commit and
// never hand a lock from thread to thread; BEGIN IMMEDIATE orders them against other
// processes such as the admin command. The WAL is checkpointed by a thread of its own, so
// the writer copies no pages back into the database; it only waits, once every
// `restartPages`, for the last pages to be copied so that the WAL can start over. Every statement
// is prepared once per connection.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace server {

class SqliteConnection;

struct SqliteTuning {
  int cacheMb = 16;            // page cache of each connection
  int mmapMb = 0;              // how much of the file is read through memory mapping
  int checkpointPages = 1000;  // the WAL is checkpointed once it holds this many pages
  // Once the WAL holds this many pages it starts over from its beginning, the writer waiting
  // meanwhile (a few milliseconds): rarely, as it is long. The file keeps that length, since
  // cutting a long file short is itself a long wait of the writer.
  int restartPages = 64000;
};

class SqliteStore final : public Store {
 public:
  // Opens (creating when missing) the database file and migrates it. Throws
  // std::runtime_error when the file cannot be opened or is newer than this program.
  SqliteStore(const std::string& path, int readers, SqliteTuning tuning = {});
  ~SqliteStore() override;

  void Read(const std::function<void(StoreTx&)>& work) override;
  void Write(const std::function<void(StoreTx&)>& work) override;
  // Gathered for up to 200 ms (or until the next write), then written with the next batch.
  void WriteSoon(std::function<void(StoreTx&)> work) override;
  // Queued to the writer like Write; `done` runs on the writer thread after the commit.
  void WriteThen(const std::function<void(StoreTx&)>& work,
                 std::function<void(std::exception_ptr)> done) override;
  // WAL readers read beside the writer; none waits for a write.
  bool ReadsNeverWait() const override { return true; }

  int SchemaVersion();

 private:
  struct Reader;
  struct WriteJob;
  void WriteLoop();
  void RunBatch(const std::vector<WriteJob*>& batch, size_t waited);
  void CheckpointLoop();

  SqliteTuning tuning_;
  std::unique_ptr<SqliteConnection> writer_;  // used by the writer thread only
  std::unique_ptr<SqliteConnection> checkpointer_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::vector<WriteJob*> queue_;
  std::vector<WriteJob*> soon_;  // owned: nobody waits for them
  std::chrono::steady_clock::time_point soonSince_;
  bool stopping_ = false;
  bool checkpointWanted_ = false;
  int restartedAt_ = 0;  // the WAL's length when it was last told to start over, until it has
  std::condition_variable checkpointReady_;
  std::mutex batchMutex_;  // held by the writer for a batch, by the checkpoint to restart the WAL
  std::thread writerThread_;
  std::thread checkpointThread_;
};

}  // namespace server
