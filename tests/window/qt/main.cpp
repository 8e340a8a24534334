#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "TApplication.h"

// The tests in one QApplication without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // The choosers' words, and Qt's, in English whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    vcl::Application.Initialize();
    vcl::Application.Title = "Korvimo";
    return RUN_ALL_TESTS();
}
