// What the core's own files share: each part's reset to its start-up state, which
// ShutdownCore runs in turn.
#pragma once

namespace core {

void ResetPictures();  // pictures, 3D sprites, the 3D pass and the default colour key
void ResetLists();     // every list and table
void ResetKeyboard();  // key states and release flags
void ResetRandom();    // back to seeding itself at the next draw

}  // namespace core
