/*
 * Loads a pack of two questions, presses the HTML button and looks at what is then on the disk, by
 * file names and by bytes. The pages belong in the folder of the chosen question file, however it
 * was chosen, and the start folder has to stay empty. When a page can't be written, the window
 * must name it and give a reason, and go on working with the loaded questions.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

using namespace e2e;

QByteArray ReadBytes(const QString& file) {
    // Opened without the Text flag, so CR LF reaches the comparison as it is in the file. The
    // substitute text tells a file that can't be opened from an empty one.
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(cannot be read)");
}

QStringList FileNames(const QString& folder) {
    // Takes in subfolders as well as files, so nothing left behind goes unseen, and sorts by name
    // so that the result compares with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// Two questions, one with characters that HTML would treat as markup, one
// without an answer.
QuestionFile SmallPack() {
    return {L"пакет.txt",
            {},
            {{Cp1251(u8"Вопрос 1: Что больше: 2<3 & 3>2?\n").str(), Cp1251(u8"Ответ: оба.\n\n").str()},
             {Cp1251(u8"  Вопрос 2: Без ответа?\n").str(), {}}}};
}

// The HTML button: where the pages land, and what it says when one cannot be written.
class HtmlExportTest : public QObject {
    Q_OBJECT

private slots:
    void htmlButtonWritesThePackIntoTheFolderOfTheChosenFiles() {
        TrainerWindow window;
        QCOMPARE(window.Load({SmallPack()}), QStringList());
        const QString shown = window.DisplayText();
        window.Click(HtmlButton);
        QCOMPARE(window.DisplayText(), shown);
        const QDir folder(window.QuestionFolder());
        // The two line feeds after the answer become two CR LF, and a third CR LF stands before
        // the link. The link leads to question 2 on the main page, not to its answer page.
        QCOMPARE(ReadBytes(folder.filePath(QStringLiteral("Korvimo_Q1.html"))),
                 QByteArray::fromStdString(Cp1251(u8"<HTML><BODY>Ответ: оба.\r\n\r\n\r\n<br><a href = "
                                                  u8"\"Korvimo_Main.html#Q2\">Следующий вопрос</a></BODY></HTML>")
                                               .str()));
        QVERIFY(ReadBytes(folder.filePath(QStringLiteral("Korvimo_Main.html"))).startsWith("<HTML><BODY>\r\n<H1>"));
        // The whole folder is compared, so an extra file would fail as surely as a missing page.
        // Question 2 gets its page although it has no answer.
        QCOMPARE(FileNames(window.QuestionFolder()),
                 (QStringList{QStringLiteral("Korvimo_Main.html"), QStringLiteral("Korvimo_Q1.html"),
                              QStringLiteral("Korvimo_Q2.html"), QString::fromUtf8(u8"пакет.txt")}));
        QCOMPARE(FileNames(window.StartFolder()), QStringList());
    }

    void pagesGoToTheFolderOfAFileWhoseFullPathWasTyped() {
        TrainerWindow window;
        // Just written, not loaded: the test works the chooser itself, to type the full path.
        window.Write(SmallPack());
        ModalBoxes boxes;
        boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) {
            auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            TrainerWindow::TypeInto(*name, QDir(window.QuestionFolder()).filePath(QString::fromUtf8(u8"пакет.txt")));
            TrainerWindow::PressEnter(*name);
        });
        QCOMPARE(window.Click(LoadButton, boxes), QStringList());
        window.Click(HtmlButton);
        QVERIFY(QFile::exists(QDir(window.QuestionFolder()).filePath(QStringLiteral("Korvimo_Main.html"))));
        QCOMPARE(FileNames(window.StartFolder()), QStringList());
    }

    void exportWhereAPageCannotBeWrittenSaysWhichAndWhy() {
        TrainerWindow window;
        // A folder standing where a page's name is cannot be opened as a
        // file, even by root, for whom permissions would not stop the write.
        QDir(window.QuestionFolder()).mkdir(QStringLiteral("Korvimo_Q2.html"));
        QCOMPARE(window.Load({SmallPack()}), QStringList());
        const QString message = window.MessageAfterClick(HtmlButton);
        const QString start = Text(Cp1251(u8"Не удалось записать файл Korvimo_Q2.html: "));
        const QString end = Text(Cp1251(u8". HTML-пакет сформирован не полностью."));
        // The strict comparison of sizes demands some text between the two fixed parts: the
        // reason, whose wording is left to the system.
        QVERIFY2(message.startsWith(start) && message.endsWith(end) && message.size() > start.size() + end.size(),
                 qPrintable(message));
        // The failure at the second page doesn't take back the first.
        QVERIFY(QFile::exists(QDir(window.QuestionFolder()).filePath(QStringLiteral("Korvimo_Q1.html"))));

        // The failed export keeps the set and the position: Next goes from question 1 to question
        // 2, shown from its marker word without the leading spaces.
        window.Click(NextButton);
        QCOMPARE(window.DisplayText(), Shows({FromMarker(SmallPack().questions[1].question), AnswerHint}));
    }
};

}  // namespace

QObject* MakeHtmlExportTest() { return new HtmlExportTest; }

}  // namespace korvimo::qt_tests

#include "HtmlExportTest.moc"
