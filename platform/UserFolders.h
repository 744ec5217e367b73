#pragma once

#include <string>

// The user's folders by the freedesktop base directory rules.

// $HOME when it is an absolute path, else the account's home, else "/tmp".
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else HomeFolder()/.config.
std::string ConfigHomeFolder();
// $XDG_DATA_HOME when it is an absolute path, else HomeFolder()/.local/share.
std::string DataHomeFolder();
