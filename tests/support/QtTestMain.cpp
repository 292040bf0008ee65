#include "platform/Application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests run offscreen, with real widgets; the tests of the system's own services run on
    // the platform that MIRDEX_TEST_PLATFORM names.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("MIRDEX_TEST_PLATFORM")
                                   ? QByteArray("offscreen")
                                   : qgetenv("MIRDEX_TEST_PLATFORM"));
    QApplication app(argc, argv);
    InstallPlatformServices(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
