#include "platform/Application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests always run offscreen, with real widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallPlatformServices(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
