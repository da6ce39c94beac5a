// idlefarm-atlas: draws the sprite atlas described by a JSON file (Sprites.atlas.json) into
// <out>.png and its index <out>.json, both written through temporary files.
//
//   idlefarm-atlas -o build/debug/assets/Resources/Sprite/Sprites
//   tools/idlefarm-atlas/Sprites.atlas.json idlefarm-atlas --list
//   tools/idlefarm-atlas/Sprites.atlas.json
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/engine/Resources.h"
#include "platform/image/Png.h"
#include "tools/idlefarm-atlas/AtlasBuilder.h"

namespace fs = std::filesystem;

namespace {

// Writes to a sibling with ".tmp" appended and then renames it over the target, so a failed write
// returns false with the earlier index still in place.
bool WriteText(const fs::path& path, const std::string& text) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    // The inner scope closes the stream before the rename. The flush is checked because buffered
    // text may only reach the disk there, so a full disk shows up now.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  // The error_code overload turns a failed rename into a false return instead of an exception.
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"idlefarm-atlas — draws the sprite atlas into a PNG and its JSON index"};
  std::string description, output;
  bool list = false;
  cli.add_option("description", description, "the atlas description (Sprites.atlas.json)")
      ->required()
      ->check(CLI::ExistingFile);
  cli.add_option("-o,--output", output, "output path without extension (writes .png and .json)");
  cli.add_flag("--list", list, "print the sprite names and exit");
  CLI11_PARSE(cli, argc, argv);
  // CLI11 can't express this rule with a plain required option, as --list needs no output.
  if (!list && output.empty()) {
    std::cerr << "idlefarm-atlas: -o is required unless --list\n";
    return 2;
  }
  try {
    std::string text;
    if (!platform::ReadFileText(description, text)) {
      std::cerr << "idlefarm-atlas: cannot read " << description << "\n";
      return 1;
    }
    // The "Sprites" fallback is reached only with --list, where nothing is written.
    fs::path base(output.empty() ? "Sprites" : output);
    // The index names its texture from this last path part: "out/Sprites" gives "Sprites",
    // matching the "Sprites.png" written below. Listing also runs the full build, so a faulty
    // description fails there too.
    atlas::BuiltAtlas built = atlas::Build(text, base.filename().string());
    if (list) {
      for (auto& n : built.names) std::cout << n << "\n";
      return 0;
    }
    fs::create_directories(base.parent_path().empty() ? fs::path(".") : base.parent_path());
    fs::path png = base, index = base;
    // Appending keeps dots in the base name: "ui.v2" becomes "ui.v2.png", where replace_extension
    // would give "ui.png".
    png += ".png";
    index += ".json";
    if (!platform::WritePng(png.string(), *built.texture)) {
      std::cerr << "idlefarm-atlas: cannot write " << png << "\n";
      return 1;
    }
    if (!WriteText(index, built.indexJson)) {
      std::cerr << "idlefarm-atlas: cannot write " << index << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "idlefarm-atlas: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
