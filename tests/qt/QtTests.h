#pragma once

class QObject;

namespace korvimo::qt_tests {

// The test objects that main runs, one per file.
QObject* MakeCommandsTest();
QObject* MakeWindowTest();
QObject* MakeFontChangeTest();
QObject* MakeHtmlExportTest();
QObject* MakeComponentLayerTest();
QObject* MakeRobustnessTest();
QObject* MakeWholeTextTest();
QObject* MakeUndoTest();

}  // namespace korvimo::qt_tests
