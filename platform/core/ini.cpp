// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int OpenIniFile(const std::string&) { return 0; }
int SelectIniSection(const std::string&) { return 0; }
int ReadIniInt(const std::string&, int f) { return f; }
int CreateIniFile(const std::string&) { return 0; }
void WriteIniInt(const std::string&, int) {}
void CloseIniFile() {}
std::string AppendCurrentDirectory() { return "./"; }
