// Whole-file reads and writes for the table tool.
#include "TextFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "TableError.h"

namespace tables {

std::string ReadWholeFile(const std::filesystem::path& file) {
  // Binary mode keeps line breaks as they are, so what gets encrypted matches the source byte for
  // byte.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TableError(file.string() + ": cannot open the file");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw TableError(file.string() + ": cannot read the file");
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  // A bare file name has no parent path and goes into the current folder, so there is nothing to
  // create.
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw TableError(file.string() + ": cannot create its folder: " + ec.message());
  }
  std::filesystem::path temp = file;
  // Appending gives "a.json.tmp" in the target's own folder, which keeps the rename within one
  // file system.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test pushes out buffered bytes, so this one check covers a failed open,
    // write or close.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      throw TableError(file.string() + ": cannot write the file");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw TableError(file.string() + ": cannot write the file");
  }
}

}  // namespace tables
