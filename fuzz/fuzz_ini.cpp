// Feeds arbitrary bytes to the settings-file reader, then reads and writes the keys
// the game uses: nothing may crash, a value just written must read back, and the
// text written out must read back with the values the game wrote.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/ini_format.h"
#include "platform/platform.h"

namespace {

const char* const kKeys[] = {"UseKeys", "UseAudio", "Use3D", "UseWindow", "HiScore"};

// A section name as a header line can hold it.
std::string HeaderName(std::string_view text) {
  return std::string(text.substr(0, std::min<std::size_t>(12, text.find_first_of("]\r\n"))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  core::LoadIniText(text);
  // One section named by the input itself, then the game's own, written last.
  const std::string sections[] = {HeaderName(text), "Settings"};
  const int first = static_cast<int>(size % 65536) * 32749 - 1000000;
  int value = first;
  for (const std::string& section : sections) {
    SelectIniSection(section);
    for (const char* key : kKeys) ReadIniInt(key, -1);
    for (const char* key : kKeys) {
      WriteIniInt(key, value);
      if (ReadIniInt(key, value + 1) != value) std::abort();
      ++value;
    }
  }
  const std::string saved = core::IniText();
  // A key line that begins with the byte-order mark would lose it at the very start.
  if (saved.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    core::LoadIniText(saved);
    if (SelectIniSection("Settings") != 1) std::abort();
    value = first + 5;
    for (const char* key : kKeys) {
      if (ReadIniInt(key, value + 1) != value) std::abort();
      ++value;
    }
  }
  CloseIniFile();
  return 0;
}
