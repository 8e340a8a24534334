#include <QApplication>
#include <QTest>

#include <memory>

#include "QtTests.h"
#include "TApplication.h"

// Every test object in turn, in one QApplication without a display; the
// exit status counts the failures of all.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vcl::Application.Initialize();
    vcl::Application.Title = "Korvimo";
    int failures = 0;
    for (auto make : {korvimo::qt_tests::MakeCommandsTest, korvimo::qt_tests::MakeWindowTest,
                      korvimo::qt_tests::MakeFontChangeTest, korvimo::qt_tests::MakeHtmlExportTest,
                      korvimo::qt_tests::MakeComponentLayerTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
