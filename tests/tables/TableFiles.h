// Shared helpers of the table tests: where the sources and the built tables are, the table
// key (read from the client settings, like the tool does), and running a command line.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tables_test {

namespace fs = std::filesystem;

// The four encrypted tables, by the name of their resource path "Data/<Name>".
inline const std::vector<std::string> kTableNames = {"Level", "Land", "task", "GuideMsg"};

inline fs::path SourceTable(const std::string& name) {
  return fs::path(IDLEFARM_SOURCE_ASSETS) / "Resources/Data" / (name + ".json");
}
inline fs::path BuiltTable(const std::string& name) {
  return fs::path(IDLEFARM_GENERATED_ASSETS) / "Resources/Data" / (name + ".txt");
}
inline fs::path ClientSettingsFile() {
  return fs::path(IDLEFARM_SOURCE_CONFIG) / "client.json";
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline nlohmann::ordered_json ReadJson(const fs::path& file) {
  return nlohmann::ordered_json::parse(ReadFile(file));
}

inline nlohmann::ordered_json SourceJson(const std::string& name) {
  return ReadJson(SourceTable(name));
}

inline std::string TableKey() {
  return nlohmann::json::parse(ReadFile(ClientSettingsFile())).at("tableKey").get<std::string>();
}

inline std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output, and standard error when the command merges it
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string ToolCommand() {
  return Quoted(IDLEFARM_TABLES_TOOL);
}

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    std::error_code ec;
    if (end > start && fs::is_regular_file(candidate, ec) &&
        (fs::status(candidate, ec).permissions() & fs::perms::owner_exec) != fs::perms::none)
      return true;
    start = end + 1;
  }
  return false;
}

// A fresh folder for one test's files, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("idlefarm-tables-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace tables_test
