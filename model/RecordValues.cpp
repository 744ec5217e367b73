/*
 * Shifts class numbers by one each way, falling back to 0 or 12.
 */
#include "model/RecordValues.h"

int32_t OldClassToChoice(int32_t oldClass, int32_t classCount)
{
    return oldClass >= 0 && oldClass < classCount ? oldClass + 1 : 0;
}

int32_t ChoiceToOldClass(int32_t choice)
{
    return choice >= 1 && choice <= 12 ? choice - 1 : 12;
}
