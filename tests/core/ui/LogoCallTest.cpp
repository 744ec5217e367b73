#include "core/LogoLibrary.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The library is loaded by name for the call; without it nothing shows.
TEST(LogoCallTest, LogoShowsThroughTheLibraryWhenItIsThere)
{
    const bool present = std::filesystem::exists(std::string(ORIN_BINARY_DIR) + "/libLumoLogo.so");
    QWidget owner;
    EXPECT_EQ(ShowStartupLogo(20, 9, "/opt/orin/Orin", nullptr, &owner), present ? 1 : 0);
}

} // namespace
