/*
 * Maps page names to files in one folder. AddPageFiles registers three handlers, which call
 * PageFile when a request arrives. PageFile checks the spelling of the name, then its extension,
 * then where the path really leads; a name that fails any of these gets the same 404.
 */
#include "server/PageFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "server/Config.h"

namespace server {
namespace {

// The types served, by extension; any other file is not a page of ours.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
    {".ico", "image/x-icon"},
}};

// Letters, digits, "-", "_", "." and "/" between parts; no part empty, "." or "..".
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // The leading-dot test also refuses hidden files, such as "css/.old.css", and a bare ".html".
    if (part.empty() || part == "." || part == ".." || part.front() == '.') return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
      if (!ok) return false;
    }
    // For the last part, end is the size of the name, so start passes it and the loop stops.
    start = end + 1;
  }
  return true;
}

}  // namespace

Page PageFile(const std::string& pagesDir, std::string_view name) {
  namespace fs = std::filesystem;
  if (!IsPlainName(name)) return Page::Error(404, "not found");
  std::string_view type;
  for (const auto& [extension, contentType] : kTypes)
    if (name.ends_with(extension)) type = contentType;
  if (type.empty()) return Page::Error(404, "not found");
  std::error_code error;
  const fs::path root = fs::weakly_canonical(pagesDir, error);
  if (error) return Page::Error(404, "not found");
  const fs::path file = fs::weakly_canonical(root / fs::path(name), error);
  // A link inside the folder may not lead out of it.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (error || rootEnd != root.end() || !fs::is_regular_file(file, error))
    return Page::Error(404, "not found");
  Page page;
  page.contentType = std::string(type);
  page.filePath = file.string();
  return page;
}

void AddPageFiles(Pages& pages, const Context& context) {
  // The handlers keep a reference to this string, so the configuration must outlive the pages.
  const std::string& dir = context.config.pagesDir;
  pages.emplace_back("privacyPolicy",
                     [&dir](const PageRequest&) { return PageFile(dir, "privacyPolicy.html"); });
  pages.emplace_back("userAgreement",
                     [&dir](const PageRequest&) { return PageFile(dir, "userAgreement.html"); });
  pages.emplace_back("pages/", [&dir](const PageRequest& request) {
    // Six is the length of "pages/": "pages/style.css" becomes "style.css", and "pages/" alone
    // becomes an empty name, which IsPlainName refuses.
    return PageFile(dir, std::string_view(request.path).substr(6));
  });
}

}  // namespace server
