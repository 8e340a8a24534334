/*
 * Loads a file whose question and answer are single very long lines, and checks that the load,
 * Next and Answer each show the text uncut.
 */
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

// Texts short enough to be shown whole, whatever the length of their lines.
class WholeTextTest : public QObject {
    Q_OBJECT

private slots:
    void aQuestionAndAnAnswerOf4099BytesInOneLineShowWhole() {
        const QuestionFile file = e2e::LongLineFile();
        const e2e::FixtureQuestion& q = file.questions[0];
        TrainerWindow window;
        QCOMPARE(window.Load({file}), QStringList());
        QCOMPARE(window.DisplayText(), Shows({q.question, AnswerHint}));
        window.Click(e2e::NextButton);
        // Next is expected to show this same question again, which checks its full length on a
        // second path besides the load.
        QCOMPARE(window.DisplayText(), Shows({q.question, AnswerHint}));
        window.Click(e2e::AnswerButton);
        QCOMPARE(window.DisplayText(), Shows({q.answer}));
    }
};

}  // namespace

QObject* MakeWholeTextTest() { return new WholeTextTest; }

}  // namespace korvimo::qt_tests

#include "WholeTextTest.moc"
