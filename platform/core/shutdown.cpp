// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

namespace core { void ShutdownCore() {} }
