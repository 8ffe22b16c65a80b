// The settings file: one open at a time, read by the forgiving rules a hand-edited
// file needs, and written back whole through the core's safe replacement, so that a
// save that fails half-way never costs the player the old file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/ini_format.h"
#include "platform/platform.h"

namespace {

enum class EntryKind { Section, Comment, Key };

struct Entry {
  EntryKind kind;
  std::string name;   // section or key name; a comment's whole line
  std::string value;  // keys only
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct SettingsFile {
  bool open = false;
  std::string path;
  std::vector<Entry> entries;
  bool sectionChosen = false;
  std::size_t sectionHeader = kNone;  // kNone: the chosen section has no header yet
  std::string sectionName;
  bool written = false;
  // A file made by CreateIniFile: its content goes in through this replacement, which
  // puts it in place only once it is complete.
  bool created = false;
  core::Replacement replacement;
};

SettingsFile current;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

Entry ParseLine(std::string_view line) {
  if (line.front() == ';') return {EntryKind::Comment, std::string(line), {}};
  if (line.front() == '[') {
    line.remove_prefix(1);
    return {EntryKind::Section, std::string(line.substr(0, line.find(']'))), {}};
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return {EntryKind::Key, std::string(TrimTrailingBlanks(line)), {}};
  }
  std::string_view value = line.substr(equals + 1);
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  return {EntryKind::Key, std::string(TrimTrailingBlanks(line.substr(0, equals))),
          std::string(value)};
}

std::vector<Entry> ParseEntries(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Entry> entries;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (!line.empty()) entries.push_back(ParseLine(line));
  }
  return entries;
}

// The entries of the chosen section run from after its header to the next header.
std::size_t SectionEnd(std::size_t header) {
  std::size_t i = header + 1;
  while (i < current.entries.size() && current.entries[i].kind != EntryKind::Section) ++i;
  return i;
}

Entry* FindKey(std::string_view key) {
  if (!current.sectionChosen || current.sectionHeader == kNone) return nullptr;
  const std::size_t end = SectionEnd(current.sectionHeader);
  for (std::size_t i = current.sectionHeader + 1; i < end; ++i) {
    if (current.entries[i].kind == EntryKind::Key && SameName(current.entries[i].name, key)) {
      return &current.entries[i];
    }
  }
  return nullptr;
}

// A file that may not be written is not replaced either, whoever runs the game:
// a file without any write permission counts as read-only even for root.
bool MayReplace(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

void Commit(SettingsFile& file) {
  const std::string text = core::IniText();
  core::FinishReplacement(file.replacement, text.data(), text.size());
}

std::string ReadWholeFile(const std::string& path, bool& opened) {
  opened = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char chunk[4096];
    opened = true;
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) opened = false;
      if (n <= 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return opened ? bytes : std::string();
}

}  // namespace

namespace core {

void LoadIniText(std::string_view text) {
  CloseIniFile();
  current.open = true;
  current.entries = ParseEntries(text);
}

std::string IniText() {
  std::string text;
  for (const Entry& entry : current.entries) {
    switch (entry.kind) {
      case EntryKind::Section: text += "[" + entry.name + "]"; break;
      case EntryKind::Comment: text += entry.name; break;
      case EntryKind::Key: text += entry.name + " = " + entry.value; break;
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace core

int OpenIniFile(const std::string& path) {
  CloseIniFile();
  const std::string systemPath = core::SystemPath(path);
  bool opened = false;
  const std::string bytes = ReadWholeFile(systemPath, opened);
  core::LoadIniText(bytes);
  current.path = systemPath;
  return opened ? 1 : 0;
}

int SelectIniSection(const std::string& name) {
  current.sectionChosen = true;
  current.sectionName = name;
  current.sectionHeader = kNone;
  for (std::size_t i = 0; i < current.entries.size(); ++i) {
    if (current.entries[i].kind == EntryKind::Section && SameName(current.entries[i].name, name)) {
      current.sectionHeader = i;
      return 1;
    }
  }
  return 0;
}

int ReadIniInt(const std::string& key, int fallback) {
  const Entry* entry = FindKey(key);
  return entry ? TextToInteger(entry->value) : fallback;
}

int CreateIniFile(const std::string& path) {
  CloseIniFile();
  SettingsFile file;
  file.path = core::SystemPath(path);
  if (file.path.empty()) return 0;
  struct stat info {};
  if (::lstat(file.path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    // Replace the file the link points to, not the link itself.
    if (char* resolved = ::realpath(file.path.c_str(), nullptr)) {
      file.path = resolved;
      std::free(resolved);
    }
  }
  if (::stat(file.path.c_str(), &info) == 0) {
    if (!MayReplace(file.path, info)) return 0;
  } else if (errno != ENOENT) {
    return 0;
  }
  if (!core::BeginReplacement(file.path, file.replacement)) return 0;
  file.open = true;
  file.created = true;
  current = std::move(file);
  return 1;
}

void WriteIniInt(const std::string& key, int value) {
  if (!current.open || !current.sectionChosen) return;
  if (current.sectionHeader == kNone) {
    current.entries.push_back({EntryKind::Section, current.sectionName, {}});
    current.sectionHeader = current.entries.size() - 1;
  }
  current.written = true;
  if (Entry* entry = FindKey(key)) {
    entry->value = std::to_string(value);
    return;
  }
  const std::size_t end = SectionEnd(current.sectionHeader);
  current.entries.insert(current.entries.begin() + static_cast<std::ptrdiff_t>(end),
                         Entry{EntryKind::Key, key, std::to_string(value)});
}

void CloseIniFile() {
  if (current.open) {
    if (current.created) {
      Commit(current);
    } else if (current.written && !current.path.empty()) {
      // A file opened for reading and then changed: the same safe replacement.
      struct stat info {};
      const bool exists = ::stat(current.path.c_str(), &info) == 0;
      if ((!exists || MayReplace(current.path, info)) &&
          core::BeginReplacement(current.path, current.replacement)) {
        Commit(current);
      }
    }
  }
  core::AbandonReplacement(current.replacement);
  current = SettingsFile{};
}

std::string AppendCurrentDirectory() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // A folder that has been deleted under the program leaves the relative path.
    if (errno != ERANGE) return "./";
    buffer.resize(buffer.size() * 2);
  }
  std::string folder(buffer.data());
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}
