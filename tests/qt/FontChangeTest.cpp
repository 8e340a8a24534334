/*
 * Opens the window's font chooser, works its lists and boxes as a user would and checks the
 * display's face, size and colour afterwards. A FontChoice says what to pick, ChangeFont queues
 * WorkFontChooser for the dialog and clicks the font button, and OpenedOn brings back what the
 * dialog showed before anything was touched. The tests tell two lifetimes apart: a chosen face
 * stays through later commands, while a chosen colour lasts until a command writes to the display
 * in a colour of its own.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

using namespace e2e;

const QString Black = ColorName(0x000000);
const QString Green = ColorName(0x008000);
const QString Red = ColorName(0x0000FF);
// The blue part is the highest byte and the red part the lowest, so this is the mirror image of
// Red.
const QString Blue = ColorName(0xFF0000);

// What to do in the font chooser.
struct FontChoice {
    QString face;       // empty: leave the face
    QString points;     // the size in points; empty: leave the size
    QString colorName;  // as the list names it; empty: leave the colour
    bool confirm;
};

// What the font chooser showed when it opened.
struct OpenedOn {
    QString face;
    QString color;  // "#rrggbb"
};

// Reads the opening state first, then makes the choices that aren't empty, then closes the box. A
// choice that can't be made is reported as a warning and the box is still closed, so the
// comparisons in the calling test show the failure.
void WorkFontChooser(QWidget& box, const FontChoice& choice, OpenedOn& opened) {
    auto* fonts = box.findChild<QFontDialog*>(QStringLiteral("font"));
    auto* colors = box.findChild<QComboBox*>(QStringLiteral("color"));
    auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    if (!fonts || !colors || !buttons) {
        qWarning("the box is no font chooser: %s", qPrintable(box.windowTitle()));
        // The dialog is modal, so the click that opened it would not return if it were left open.
        if (auto* dialog = qobject_cast<QDialog*>(&box)) dialog->reject();
        return;
    }
    opened.face = fonts->currentFont().family();
    // The list keeps each colour as a number in the byte order that ColorName takes, so the result
    // compares directly with the constants above.
    opened.color = ColorName(colors->currentData().toUInt());
    if (!choice.face.isEmpty()) {
        // The first list of Qt's chooser is the faces'.
        auto* faces = fonts->findChildren<QListView*>().value(0);
        // An exact match on the shown name, one hit at most. Without a face list the result is
        // empty too, so one check below covers both cases.
        const QModelIndexList found =
            faces ? faces->model()->match(faces->model()->index(0, 0), Qt::DisplayRole, choice.face, 1, Qt::MatchExactly)
                  : QModelIndexList();
        if (found.isEmpty()) {
            qWarning("the chooser offers no face %s", qPrintable(choice.face));
        } else {
            // A row outside the visible part has a rectangle outside the viewport, and a click at
            // its centre would miss it.
            faces->scrollTo(found.front());
            QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualRect(found.front()).center());
        }
    }
    if (!choice.points.isEmpty()) {
        // The first box of Qt's chooser that takes typing is the size's
        // (the face's and the style's only show the lists' choice).
        QLineEdit* size = nullptr;
        for (auto* edit : fonts->findChildren<QLineEdit*>())
            if (!size && !edit->isReadOnly()) size = edit;
        if (size) TrainerWindow::TypeInto(*size, choice.points);
        else qWarning("the chooser has no size box");
    }
    if (!choice.colorName.isEmpty()) {
        // The keys go to the colour list, which selects the entry whose name is typed.
        colors->setFocus();
        TrainerWindow::TypeInto(*colors, choice.colorName);
    }
    QTest::mouseClick(buttons->button(choice.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
}

// A face the system has other than the one in use.
QString OtherFace(const QString& current) {
    // Prefers one known face where it is installed, so that runs on such systems use the same one,
    // and otherwise takes the first that differs from the current.
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("DejaVu Serif")) && current != QStringLiteral("DejaVu Serif"))
        return QStringLiteral("DejaVu Serif");
    for (const auto& family : families)
        if (family != current) return family;
    return {};
}

// The face really drawn, which can differ from the family the font asks for when that one isn't
// installed.
QString ShownFace(const TrainerWindow& window) { return QFontInfo(window.Display().font()).family(); }

// The font button's chooser: face and colour, and how long each holds.
class FontChangeTest : public QObject {
    Q_OBJECT

    static QStringList ChangeFont(TrainerWindow& window, const FontChoice& choice, OpenedOn* opened = nullptr) {
        // Takes the opening state when the caller doesn't want it, so WorkFontChooser can write
        // without a check for null.
        OpenedOn ignored;
        ModalBoxes boxes;
        // The lambda holds references to this function's locals and arguments. That works because
        // it runs during the Click below, before they go.
        boxes.Then(QStringLiteral("font chooser"),
                   [&](QWidget& box) { WorkFontChooser(box, choice, opened ? *opened : ignored); });
        return window.Click(FontButton, boxes);
    }

private slots:
    void chosenFaceStaysAndTheRedColourHoldsUntilTheNextCommand() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        const QString question = window.DisplayText();
        const FontChoice choice{OtherFace(ShownFace(window)), {}, QStringLiteral("Red"), true};
        // An empty face means "leave the face", so with a single face on the system the test would
        // prove nothing.
        QVERIFY(!choice.face.isEmpty());
        QCOMPARE(ChangeFont(window, choice), QStringList());
        QCOMPARE(window.DisplayText(), question);
        QCOMPARE(ShownFace(window), choice.face);
        QCOMPARE(window.DisplayColor(), Red);

        // Next writes the question in black again, which ends the chosen red but not the chosen
        // face.
        window.Click(NextButton);
        QCOMPARE(window.DisplayColor(), Black);
        QCOMPARE(ShownFace(window), choice.face);
        window.Click(AnswerButton);
        QCOMPARE(window.DisplayColor(), Green);
        QCOMPARE(ShownFace(window), choice.face);
        // The size wasn't touched, but it passed through a chooser that works in points. At 96
        // dpi, 17 pixels are 12.75 points; cut to 12 they would come back as 16 pixels.
        QCOMPARE(window.Display().font().pixelSize(), 17);
    }

    void aSizeChosenInPointsShowsInPixelsOfTheScreen() {
        TrainerWindow window;
        QCOMPARE(ChangeFont(window, {{}, QStringLiteral("24"), {}, true}), QStringList());
        const double dpi = window.Display().logicalDpiY();
        // A point is 1/72 inch, so at 96 dpi 24 points give 24 * 96 / 72 = 32 pixels. The
        // resolution is read from the display because it differs between screens.
        QCOMPARE(window.Display().font().pixelSize(), qRound(24 * dpi / 72));
        QCOMPARE(window.DisplayColor(), Black);
    }

    void chooserOpensOnTheFontInUseAndCancelChangesNothing() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        const FontChoice change{OtherFace(ShownFace(window)), {}, QStringLiteral("Red"), true};
        QCOMPARE(ChangeFont(window, change), QStringList());
        // Brings the colour back to black while the changed face stays. The chooser must then open
        // on black, the colour in use, and not on the red chosen last.
        window.Click(NextButton);
        const QString question = window.DisplayText();

        OpenedOn opened;
        // Green is really picked before Cancel, so the checks below show that the choice is thrown
        // away.
        QCOMPARE(ChangeFont(window, {{}, {}, QStringLiteral("Green"), false}, &opened), QStringList());
        QCOMPARE(opened.face, change.face);
        QCOMPARE(opened.color, Black);
        QCOMPARE(window.DisplayText(), question);
        QCOMPARE(window.DisplayColor(), Black);
        QCOMPARE(ShownFace(window), change.face);
    }

    void colourChosenBeforeAnyLoadHoldsUntilShowAnswerShowsTheRedNotice() {
        TrainerWindow window;
        const QString initial = window.DisplayText();
        QCOMPARE(ChangeFont(window, {{}, {}, QStringLiteral("Blue"), true}), QStringList());
        QCOMPARE(window.DisplayText(), initial);
        QCOMPARE(window.DisplayColor(), Blue);
        QCOMPARE(window.MessageAfterClick(NextButton), Text(NotLoadedMessage));
        // The message comes in a box and nothing is written to the display, so the chosen colour
        // survives this click.
        QCOMPARE(window.DisplayColor(), Blue);
        window.Click(AnswerButton);
        QCOMPARE(window.DisplayText(), Shows({NotLoadedNotice}));
        QCOMPARE(window.DisplayColor(), Red);
    }
};

}  // namespace

// Hands the test to main as a plain QObject, since its class can't be named outside this file.
QObject* MakeFontChangeTest() { return new FontChangeTest; }

}  // namespace korvimo::qt_tests

#include "FontChangeTest.moc"
