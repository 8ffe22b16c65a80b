// The settings file's text form, reachable without touching the disk: the fuzzer
// and the tests feed the reader directly.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Replaces the open settings file with the entries read from text, as OpenIniFile
// does with a file's bytes. Nothing is written back unless a write follows.
void LoadIniText(std::string_view text);

// The text that CloseIniFile would write for the open settings file.
std::string IniText();

}  // namespace core
