/*
 * Moves the options between tagOrinOptions and the current user's registry key, one integer per
 * entry of kOrinOptionOrder, with ReadOrinOptionsWith supplying the defaults and the clamping on
 * the way in.
 */
#include "core/OrinOptions.h"

#include "platform/Registry.h"

tagOrinOptions ReadOrinOptions()
{
    TRegistry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kOrinRegistryKey, false))
        return DefaultOrinOptions();
    return ReadOrinOptionsWith([&](const char* name, int32_t& value) {
        switch (registry.ReadInteger(name, value)) {
        case TRegistry::Result::Ok:
            return OptionRead::Ok;
        case TRegistry::Result::WrongType:
            return OptionRead::NotInteger;
        // Other failures count as missing too and end the reading.
        default:
            return OptionRead::Missing;
        }
    });
}

bool WriteOrinOptions(const tagOrinOptions& options, std::string& error)
{
    TRegistry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kOrinRegistryKey, true)) {
        error = registry.LastError();
        return false;
    }
    for (const OrinOptionField& f : kOrinOptionOrder) {
        // A failure here leaves the values written before it in the key.
        if (!registry.WriteInteger(f.name, options.*f.field)) {
            error = registry.LastError();
            return false;
        }
    }
    return true;
}
