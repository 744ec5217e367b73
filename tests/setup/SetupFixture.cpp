/*
 * Points the registry, data and home variables into one scratch folder and stores scripts there in
 * scrambled form.
 */
#include "tests/setup/SetupFixture.h"

#include "setup/ScriptText.h"

#include <filesystem>

// root_ is declared before the variables in the class, so it is built first and its paths can be
// used here.
TSetupRoot::TSetupRoot()
    : registry_("ORIN_REGISTRY_DIR", root_.File("registry"))
    , data_("XDG_DATA_HOME", root_.File("data"))
    , home_("HOME", root_.File("home"))
{
    std::filesystem::create_directories(root_.File("registry"));
    std::filesystem::create_directories(root_.File("home"));
}

std::string TSetupRoot::WriteScript(const std::string& name, const std::string& plain) const
{
    return root_.Write(name, ScrambleScriptText(plain));
}
