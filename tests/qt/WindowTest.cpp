/*
 * Checks the window's frame, the place and caption of its controls, the keyboard, the file
 * chooser's settings and a screenshot. Each test makes a new TrainerWindow, so none depends on
 * what another loaded or focused. Expected texts go through Text() or Shows(), which decode
 * Windows-1251 to what a widget holds, or come straight from UTF-8 literals.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "Scenarios.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

using namespace e2e;

QString ArtifactsFolder() {
    // The environment variable wins over the folder compiled in; set but empty, it counts as not
    // given.
    const QString given = qEnvironmentVariable("KORVIMO_ARTIFACTS");
    return given.isEmpty() ? QStringLiteral(KORVIMO_ARTIFACTS_DIR) : given;
}

QString NameOf(const QWidget* widget) {
    bool isControl = false;
    // The form's controls have their number as object name, so a name that is no number marks a
    // widget from elsewhere. For null, isControl stays false and the same words come back.
    const int id = widget ? widget->objectName().toInt(&isControl) : 0;
    return isControl ? QString::fromLatin1(ControlName(id)) : QStringLiteral("nothing of the form");
}

// The window itself: its frame, its controls, the keyboard, the file chooser's set-up.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasTheCaptionAndAFixed609By396ClientArea() {
        TrainerWindow window;
        QWidget& w = window.Window();
        QCOMPARE(w.windowTitle(), Text(Cp1251(u8"Тренинг «Korvimo»")));
        QCOMPARE(w.size(), QSize(609, 396));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(w.minimumSize(), QSize(609, 396));
        QCOMPARE(w.maximumSize(), QSize(609, 396));
        QCOMPARE(w.pos(), QPoint(274, 256));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QFont font = window.Button(LoadButton).font();
        QVERIFY(font.bold());
        // pixelSize() is -1 for a font set in points, so this also requires a size given in
        // pixels.
        QCOMPARE(font.pixelSize(), 13);
    }

    void sevenControlsStandAtTheirPlacesWithTheirCaptions_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        const auto row = [](Control id, QRect rect, const char8_t* caption) {
            // A null caption becomes a null QString, which the test tells apart from an empty one.
            QTest::newRow(ControlName(id)) << int(id) << rect << (caption ? QString::fromUtf8(caption) : QString());
        };
        row(LoadButton, {8, 8, 441, 25}, u8"Загрузть текстовый файл с вопросами и ответами");
        row(PreviousButton, {8, 336, 193, 25}, u8"<- Предыдущий вопрос");
        row(NextButton, {424, 336, 177, 25}, u8"Следующий вопрос ->");
        row(AnswerButton, {208, 336, 209, 25}, u8"Показать ответ");
        row(RichEdit, {8, 40, 593, 289}, nullptr);
        row(FontButton, {464, 8, 137, 25}, u8"Сменить шрифт");
        row(HtmlButton, {8, 368, 193, 25}, u8"Сформировать HTML");
    }
    void sevenControlsStandAtTheirPlacesWithTheirCaptions() {
        QFETCH(int, control);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        TrainerWindow window;
        QWidget& widget = window.ControlWidget(Control(control));
        QCOMPARE(widget.geometry(), rect);
        QVERIFY(widget.isVisible());
        QVERIFY(widget.isEnabled());
        // Skipped for the text box alone: it has no caption, and Button() would end the whole run
        // on a control that is no button.
        if (!caption.isNull()) QCOMPARE(window.Button(Control(control)).text(), caption);
    }

    void tabAndShiftTabCycleThroughTheControlsInTabOrder() {
        TrainerWindow window;
        window.Button(LoadButton).setFocus();
        QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("Button1"));
        // The rounds form one walk: focus is not reset between them, so a round starts where the
        // last one ended. The press count starts again only for the failure message.
        for (const auto& round : TabRounds) {
            int press = 0;
            for (const Control expected : round.focusAfterEachPress) {
                ++press;
                // The key goes to whatever has the focus now, as a user's would. Shift+Tab reaches
                // Qt widgets as Key_Backtab with Shift held, not as Key_Tab.
                QTest::keyClick(QApplication::focusWidget(), round.shift ? Qt::Key_Backtab : Qt::Key_Tab,
                                round.shift ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(NameOf(QApplication::focusWidget()) == QString::fromLatin1(ControlName(expected)),
                         qPrintable(QStringLiteral("%1 number %2: %3 has the focus")
                                        .arg(round.shift ? "Shift+Tab" : "Tab")
                                        .arg(press)
                                        .arg(NameOf(QApplication::focusWidget()))));
            }
        }
        QVERIFY2(!window.DisplayText().contains(u'\t'), "Tab went into the display as text");
    }

    void spaceAndEnterPressTheFocusedButton() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        const auto questions = FirstFile().questions;
        // The order matters, as each press starts from what the last one left. The load shows
        // question 1, Space on Next goes to question 2, Return shows its answer, and Enter on
        // Previous goes back to question 1. Key_Return is the main key and Key_Enter the keypad's.
        const struct {
            Qt::Key key;
            Control button;
            QString shows;
        } presses[] = {
            {Qt::Key_Space, NextButton, Shows({FromMarker(questions[1].question), AnswerHint})},
            {Qt::Key_Return, AnswerButton, Shows({questions[1].answer})},
            {Qt::Key_Enter, PreviousButton, Shows({FromMarker(questions[0].question), AnswerHint})},
        };
        for (const auto& p : presses) {
            window.Button(p.button).setFocus();
            QTest::keyClick(&window.Button(p.button), p.key);
            QVERIFY2(window.DisplayText() == p.shows,
                     qPrintable(QStringLiteral("key %1 on %2").arg(p.key).arg(ControlName(p.button))));
        }
    }

    void fileChooserOffersTextFilesFirstAndPicksSeveral() {
        TrainerWindow window;
        QStringList filters;
        QString selected;
        bool several = false;
        ModalBoxes boxes;
        // The step only copies the settings out, and the checks follow the click: a failed
        // QCOMPARE in here would return from the lambda alone and leave the chooser open.
        boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) {
            auto& dialog = static_cast<QFileDialog&>(box);
            filters = dialog.nameFilters();
            selected = dialog.selectedNameFilter();
            several = dialog.fileMode() == QFileDialog::ExistingFiles;
            dialog.reject();
        });
        QCOMPARE(window.Click(LoadButton, boxes), QStringList());
        QCOMPARE(filters, (QStringList{QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")}));
        QCOMPARE(selected, filters.value(0));
        QVERIFY(several);
    }

    void screenshotOfTheWindowAfterALoad() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile(), SecondFile()}), QStringList());
        const QImage shot = window.Window().grab().toImage();
        // grab() gives device pixels: at a ratio of 2 the image is 1218 by 792, and the division
        // brings it back to 609 by 396.
        QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(609, 396));
        // At a ratio of 1 the three points lie in the load button, the display and the Previous
        // button. They need not all differ; one difference shows that something was painted.
        QVERIFY2(shot.pixel(20, 20) != shot.pixel(300, 200) || shot.pixel(300, 200) != shot.pixel(100, 350),
                 "the window is one flat colour");
        // mkpath() also succeeds when the folder is already there. The .png ending picks the
        // format for save().
        QDir().mkpath(ArtifactsFolder());
        const QString file = QDir(ArtifactsFolder()).filePath(QStringLiteral("korvimo-qt-after-load.png"));
        QVERIFY(shot.save(file));
        qInfo("screenshot saved: %s", qPrintable(file));
    }
};

}  // namespace

QObject* MakeWindowTest() { return new WindowTest; }

}  // namespace korvimo::qt_tests

#include "WindowTest.moc"
