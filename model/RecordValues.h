#pragma once

#include <cstdint>

// An old-format attribute class (0-based) as a choice number, 0 when outside.
int32_t OldClassToChoice(int32_t oldClass, int32_t classCount);
// A choice number as an old-format class; 12 for anything outside 1..12.
int32_t ChoiceToOldClass(int32_t choice);
