#pragma once

#include "platform/Registry.h"

#include <string>
#include <vector>

// The whole state of one run of the setup program: what its script says,
// the folder the user accepts and, in uninstall mode, what the registry
// recorded at install. Created by the start-up, filled by ReadSetupScript,
// changed only by the folder page; the steps read it. Paths are native
// (UTF-8, "/"); script paths arrive relative and are checked to stay so.
enum class TSetupMode { Install = 1, Uninstall = 2 };

inline constexpr std::size_t kMaxScriptFiles = 128;
inline constexpr std::size_t kMaxScriptLinks = 128;
inline constexpr std::size_t kMaxScriptRegistries = 32;

struct TScriptFile {
    std::string source; // relative to the setup folder
    std::string target; // relative to the installation folder
    int compressed = 0; // 1 when the flag field starts with "C"; expansion follows the file itself
    int disk = 0;
};

struct TScriptRegistry {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::string subkey;
    std::string valueName;
    std::string data;
};

struct TScriptLink {
    std::string file; // relative to the installation folder
    std::string linkName;
};

struct TScriptUninstallFile {
    std::string name; // relative to the installation folder
    int compressed = 0;
};

struct TSetupRecord {
    std::string setupFolder; // with its trailing "/"
    std::string scriptPath; // the script that was read
    std::string application;
    TSetupMode mode = TSetupMode::Install;
    double version = 0;
    RegistryRoot productRoot = RegistryRoot::CurrentUser;
    std::string productKey;
    std::string installFolder; // no trailing "/"
    std::string groupJapanese;
    std::string groupEnglish;

    std::vector<TScriptFile> installFiles;
    std::vector<TScriptRegistry> installRegistry;
    std::vector<TScriptLink> installLinks;

    std::vector<TScriptUninstallFile> uninstallFiles;
    std::vector<TScriptRegistry> uninstallRegistry;
    std::vector<std::string> uninstallLinks; // link names, without ".desktop"
};
