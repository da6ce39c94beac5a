/*
 * Drives a PostgreSQL server through the pg-local script and hands out freshly migrated databases
 * on it. Starting the server prints a connection string, which is kept and used for short
 * administrative connections that create and drop databases. An empty dir_ marks a server owned by
 * someone else: the destructor then leaves it running, and Stop and Start throw.
 */
#include "TestPostgres.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/crypto/Random.h"
#include "server/PgConnection.h"
#include "server/PgStore.h"

namespace server::testing {
namespace {

std::string Script() {
  return std::string(IDLEFARM_SOURCE_DIR) + "/scripts/pg-local";
}

// Runs pg-local and returns what it printed.
std::string PgLocal(const std::string& arguments) {
  std::string command = Script() + " " + arguments;
  // The smart pointer closes the pipe if appending to the output throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[256];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, got);
  // release() gives up ownership first, so the pipe is closed once and its exit status can be
  // read.
  int status = pclose(pipe.release());
  if (status != 0) throw std::runtime_error(command + " failed");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Takes the last dbname, since NewDatabase appends its own to a string that may already name one:
// "dbname=idlefarm dbname=tabc" gives "tabc". With no space after the name, find returns npos and
// substr keeps the rest.
std::string DatabaseName(const std::string& connection) {
  size_t at = connection.rfind("dbname=");
  if (at == std::string::npos) throw std::logic_error("no database in " + connection);
  std::string name = connection.substr(at + 7);
  return name.substr(0, name.find(' '));
}

}  // namespace

TestPostgres::TestPostgres() {
  dir_ = std::filesystem::temp_directory_path() /
         ("idlefarm-pg-" + platform::crypto::RandomString(12, "abcdefghijklmnop"));
  connection_ = PgLocal("start " + dir_.string() + " --fast");
}

TestPostgres::TestPostgres(std::string connection) : connection_(std::move(connection)) {}

TestPostgres::~TestPostgres() {
  if (dir_.empty()) return;
  // An exception leaving a destructor would end the program, so a failed removal is dropped.
  try {
    PgLocal("remove " + dir_.string());
  } catch (const std::exception&) {
  }
}

TestPostgres& TestPostgres::Shared() {
  // A static local is initialised once even when threads race; if the lambda throws, the next call
  // tries again.
  static std::unique_ptr<TestPostgres> shared = [] {
    if (const char* file = std::getenv("IDLEFARM_TEST_POSTGRES"); file && *file) {
      std::ifstream in(file);
      std::string connection;
      std::getline(in, connection);
      if (connection.empty())
        throw std::runtime_error(std::string("no connection string in ") + file);
      // The constructor taking a string is private, which make_unique cannot reach.
      return std::unique_ptr<TestPostgres>(new TestPostgres(connection));
    }
    return std::make_unique<TestPostgres>();
  }();
  return *shared;
}

std::string TestPostgres::NewDatabase() {
  // Names made here of letters only: never outside input.
  std::string name = "t" + platform::crypto::RandomString(15, "abcdefghijklmnopqrstuvwxyz");
  PgConnection admin(connection_);
  admin.Exec(("CREATE DATABASE " + name).c_str());
  std::string connection = connection_ + " dbname=" + name;
  PgStore::Migrate(connection);
  return connection;
}

void TestPostgres::DropDatabase(const std::string& connection) {
  // The connection goes to another database because PostgreSQL does not drop the one a session is
  // using.
  PgConnection admin(connection_);
  admin.Exec(("DROP DATABASE IF EXISTS " + DatabaseName(connection) + " WITH (FORCE)").c_str());
}

void TestPostgres::Stop() {
  if (dir_.empty()) throw std::logic_error("the shared PostgreSQL is not stopped by a test");
  PgLocal("stop " + dir_.string());
}

void TestPostgres::Start() {
  if (dir_.empty()) throw std::logic_error("the shared PostgreSQL is not started by a test");
  // The printed string is ignored: connection_ stays valid because the port does not change.
  PgLocal("start " + dir_.string());
}

}  // namespace server::testing
