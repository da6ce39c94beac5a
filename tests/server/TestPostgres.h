// PostgreSQL for the server tests. The shared server is the one the test run started (the
// CTest fixture "postgres": its connection string in the file IDLEFARM_TEST_POSTGRES names)
// or, for a test program run on its own, one this process starts in a temporary folder on
// first use and removes when it exits. Each test takes a database of its own.
#pragma once

#include <filesystem>
#include <string>

namespace server::testing {

class TestPostgres {
 public:
  // Starts a private server (for tests that restart it) in a new temporary folder.
  TestPostgres();
  ~TestPostgres();
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

  static TestPostgres& Shared();

  // A new database with the newest schema; returns its connection string.
  std::string NewDatabase();
  // Drops the database of a connection string NewDatabase gave, ending its sessions.
  void DropDatabase(const std::string& connection);

  // Stops and starts the server again (a private one only), on the same port.
  void Stop();
  void Start();

 private:
  explicit TestPostgres(std::string connection);  // a server someone else runs
  std::filesystem::path dir_;                     // empty when someone else runs it
  std::string connection_;                        // to its "idlefarm" database
};

}  // namespace server::testing
