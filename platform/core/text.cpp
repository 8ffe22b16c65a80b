// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

std::string IntegerToText(int v) { return std::to_string(v); }
int TextLength(const std::string& t) { return (int)t.size(); }
std::string TextSlice(const std::string&, int, int) { return ""; }
int TextToInteger(const std::string&) { return 0; }
std::string TextTail(const std::string& t, int) { return t; }
