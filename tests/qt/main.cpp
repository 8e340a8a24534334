#include <QApplication>
#include <QLocale>
#include <QMetaObject>
#include <QTest>

#include <memory>

#include "QtTests.h"
#include "TApplication.h"

namespace {

// Whether the test object has every test function named on the command line
// (all of them when none is), so that naming one runs only the object it is in.
bool HasNamedFunctions(const QObject& test, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-')) return true;  // options of Qt Test's own: every object takes them
        const qsizetype tag = arg.indexOf(':');  // "function:data tag"
        const QByteArray function = tag < 0 ? arg : arg.left(tag);
        if (test.metaObject()->indexOfMethod(function + "()") < 0) return false;
    }
    return true;
}

}  // namespace

// Every test object in turn, in one QApplication without a display; the
// exit status counts the failures of all.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The choosers' words, and Qt's, in English whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    vcl::Application.Initialize();
    vcl::Application.Title = "Korvimo";
    int failures = 0;
    for (auto make : {korvimo::qt_tests::MakeCommandsTest, korvimo::qt_tests::MakeWindowTest,
                      korvimo::qt_tests::MakeFontChangeTest, korvimo::qt_tests::MakeHtmlExportTest,
                      korvimo::qt_tests::MakeRobustnessTest, korvimo::qt_tests::MakeComponentLayerTest,
                      korvimo::qt_tests::MakeWholeTextTest, korvimo::qt_tests::MakeUndoTest}) {
        const std::unique_ptr<QObject> test(make());
        if (HasNamedFunctions(*test, argc, argv)) failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
