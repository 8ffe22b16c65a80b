// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

Handle BackBufferDrawingTarget() { return 0; }
int BeginDrawingOn(Handle) { return 0; }
int DrawTextAt(int x, int, const std::string&) { return x; }
void FinishDrawing() {}
