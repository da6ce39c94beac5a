// The game's web pages served from files: "privacyPolicy" and "userAgreement" are the two
// pages the game's web view opens, "pages/<name>" any file of the pages folder (the style
// sheet, pictures). Files are read at each request, so an operator replaces them without a
// rebuild or a restart. Only plain names inside the folder are served: a path that climbs out
// of it ("..", an absolute path, a link leading elsewhere) is refused.
#pragma once

#include <string>
#include <string_view>

#include "server/Endpoint.h"

namespace server {

// The file of the pages folder a request names, or a 404 page.
Page PageFile(const std::string& pagesDir, std::string_view name);

void AddPageFiles(Pages& pages, const Context& context);

}  // namespace server
