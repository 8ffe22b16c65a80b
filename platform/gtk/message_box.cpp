// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

void ShowModalMessage(const std::string&, const std::string& t, int) { std::fprintf(stderr, "%s\n", t.c_str()); }
