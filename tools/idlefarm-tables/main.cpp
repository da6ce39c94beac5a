// idlefarm-tables: turns the plain JSON source of a configuration table into the encrypted
// resource the game loads, and back (--decrypt) for designers who want to read a built table.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "TableCodec.h"
#include "TableError.h"
#include "TableKey.h"
#include "TextFile.h"

#ifndef IDLEFARM_DEFAULT_CONFIG
// A build can define its own default. This fallback is relative, so it resolves against the
// working directory.
#define IDLEFARM_DEFAULT_CONFIG "config/client.json"
#endif

int main(int argc, char** argv) {
  CLI::App app{
      "Encrypts a configuration table's JSON source into the game's table resource (one line "
      "of uppercase hex: DES-CBC, key = IV = the table key), or decrypts one with --decrypt."};
  std::string input;
  std::string output = "-";
  std::string config = IDLEFARM_DEFAULT_CONFIG;
  bool decrypt = false;
  app.add_option("input", input, "table source (.json), or with --decrypt a table resource")
      ->required();
  app.add_option("-o,--output", output, "file to write; '-' writes to standard output")
      ->capture_default_str();
  app.add_option("--config", config, "client settings file holding \"tableKey\"")
      ->capture_default_str();
  app.add_flag("--decrypt", decrypt, "turn a table resource back into its JSON text");
  // On --help or bad arguments the macro prints the message and returns from main with CLI11's
  // exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    // The key is needed in both directions and is read first, so a settings error is reported
    // before the input is opened.
    const std::string key = tables::ReadTableKey(config);
    const std::string text = tables::ReadWholeFile(input);
    std::string result;
    if (decrypt) {
      result = tables::DecryptTable(text, key, input);
    } else {
      // EncryptTable takes the text as it is, so this check keeps malformed JSON out of a
      // resource. The decrypt branch needs none here, because DecryptTable checks its own result.
      tables::CheckJson(text, input);
      result = tables::EncryptTable(text, key);
    }
    // The result is complete before any output starts, so a bad key or table leaves an existing
    // output file untouched. No line break is added on standard output either.
    if (output == "-") {
      std::cout << result << std::flush;
    } else {
      tables::WriteFileAtomically(output, result);
    }
  } catch (const tables::TableError& e) {
    std::cerr << "idlefarm-tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
