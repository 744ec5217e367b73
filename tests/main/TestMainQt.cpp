#include "platform/ui/FontFaces.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests share one application object, which names its fonts as the
// program does; without a display the offscreen platform stands in.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
