// Plain add-ons that break the rules, one way each (by compile definition):
// no "LibraryType", no create entry point, a null entry object, a table
// with every slot empty and no free entry point.
#include "core/OrinAddOnInterface.h"

using namespace OrinAddOn;

namespace {

const TOrinAddOnEntryTable kEmptyTable {};
[[maybe_unused]] TOrinAddOnEntry gEmpty { &kEmptyTable };

} // namespace

#ifndef TEST_NO_TYPE
ORIN_ADDON_EXPORT int LibraryType()
{
    return 0;
}
#endif

#ifndef TEST_NO_CREATE
ORIN_ADDON_EXPORT void CreateEntryNoneVcl(TOrinAddOnEntry** entry)
{
#ifdef TEST_NULL_ENTRY
    *entry = nullptr;
#else
    *entry = &gEmpty;
#endif
}
#endif
