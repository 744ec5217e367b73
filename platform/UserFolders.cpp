#include "platform/UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string FolderOr(const char* variable, const char* belowHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    return HomeFolder() + "/" + belowHome;
}

}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "/tmp";
}

std::string ConfigHomeFolder()
{
    return FolderOr("XDG_CONFIG_HOME", ".config");
}

std::string DataHomeFolder()
{
    return FolderOr("XDG_DATA_HOME", ".local/share");
}
