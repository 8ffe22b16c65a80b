// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int RandomInclusive(int) { return 0; }
namespace core { void SeedRandom(std::uint64_t) {} }
