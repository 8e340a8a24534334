/*
 * Works the trainer's window in process through its Qt widgets and turns what they show into
 * standard types for the tests. The constructor makes the form and finds its window; later calls
 * look controls up in it through ControlWidget. A click that opens a modal box does not return
 * until the box is closed, so the methods that expect one queue its steps in a ModalBoxes first
 * and click afterwards. Trouble met inside a step is recorded as a test failure and the box is
 * closed, so the click can end; a missing control or an unexpected course of boxes throws.
 */
#include "QtDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>

#include <stdexcept>

#include "FixedTexts.h"
#include "Unit1.h"
#include "WindowTest.h"

namespace korvimo::window_tests {

// Whether this encoding is there depends on how Qt was built, so its absence throws instead of
// passing for an empty text.
QString Text(std::string_view cp1251) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) throw std::runtime_error("Qt cannot decode Windows-1251 here");
    // decode returns a proxy that converts only when it is assigned. Naming the type QString makes
    // that happen here, while the decoder still exists.
    QString text = decoder.decode(QByteArrayView(cp1251.data(), static_cast<qsizetype>(cp1251.size())));
    return text;
}

std::string Utf8(std::string_view cp1251) { return Text(cp1251).toStdString(); }

QString QtPath(const std::filesystem::path& path) { return QString::fromStdString(PathText(path)); }

QWidget* ShownWindow(const QString& caption) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == caption) return widget;
    return nullptr;
}

namespace {

// Packs red into the lowest byte, then green, then blue, as a Windows COLORREF does: pure red
// gives 0x0000FF and pure blue 0xFF0000.
Color ColorOf(const QColor& color) {
    return static_cast<Color>(color.red()) | static_cast<Color>(color.green()) << 8 |
           static_cast<Color>(color.blue()) << 16;
}

QString ArtifactsFolder() {
    // A variable that is set but empty reads the same as an unset one, so both fall back to the
    // folder compiled in.
    const QString given = qEnvironmentVariable("KORVIMO_ARTIFACTS");
    return given.isEmpty() ? QStringLiteral(KORVIMO_ARTIFACTS_DIR) : given;
}

// A face the system has other than the one in use.
QString OtherFace(const QString& current) {
    const QStringList families = QFontDatabase::families();
    // Where this face is installed, the pick does not depend on the order in which the system
    // lists its families.
    if (families.contains(QStringLiteral("DejaVu Serif")) && current != QStringLiteral("DejaVu Serif"))
        return QStringLiteral("DejaVu Serif");
    for (const auto& family : families)
        if (family != current) return family;
    // Nothing but the current face is installed; WorkFontChooser reports the empty name as a
    // failure.
    return {};
}

// Without the wanted button a dialog is rejected instead, because the click that opened it returns
// only once the box is closed.
void ClickButtonOf(QWidget& box, QDialogButtonBox::StandardButton which) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(which))
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    else if (auto* dialog = qobject_cast<QDialog*>(&box))
        dialog->reject();
}

// Notes what the chooser opened with, makes the changes that the choice asks for, and ends with OK
// or Cancel. A change that cannot be made is recorded as a failure and the work goes on, so the
// closing click is still reached.
void WorkFontChooser(QWidget& box, const FontChoice& choice, FontChooserSeen& seen) {
    auto* fonts = box.findChild<QFontDialog*>(QStringLiteral("font"));
    auto* colors = box.findChild<QComboBox*>(QStringLiteral("color"));
    auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    if (!fonts || !colors || !buttons) {
        ADD_FAILURE() << "the box is no font chooser: " << box.windowTitle().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(&box)) dialog->reject();
        return;
    }
    // Read before anything is changed, so the caller learns the face and colour the chooser opened
    // with, not those picked below.
    seen.face = fonts->currentFont().family().toStdString();
    seen.color = colors->currentData().toUInt();
    if (choice.otherFace) {
        const QString face = OtherFace(fonts->currentFont().family());
        // The first list of Qt's chooser is the faces'.
        auto* faces = fonts->findChildren<QListView*>().value(0);
        // A missing list, an empty face name and a face that is not in the list all end as an
        // empty result, so one check below covers the three.
        const QModelIndexList found =
            faces && !face.isEmpty()
                ? faces->model()->match(faces->model()->index(0, 0), Qt::DisplayRole, face, 1, Qt::MatchExactly)
                : QModelIndexList();
        if (found.isEmpty()) {
            ADD_FAILURE() << "the chooser offers no other face";
        } else {
            // visualRect is in the viewport's coordinates and can be clicked only while the item
            // is in view, hence the scroll first. The viewport, not the list around it, takes the
            // mouse events.
            faces->scrollTo(found.front());
            QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualRect(found.front()).center());
            seen.pickedFace = face.toStdString();
        }
    }
    if (!choice.points.empty()) {
        // The first box of Qt's chooser that takes typing is the size's
        // (the face's and the style's only show the lists' choice).
        QLineEdit* size = nullptr;
        for (auto* edit : fonts->findChildren<QLineEdit*>())
            if (!size && !edit->isReadOnly()) size = edit;
        if (size)
            QtDriver::TypeInto(*size, QString::fromStdString(choice.points));
        else
            ADD_FAILURE() << "the chooser has no size box";
    }
    if (choice.color) {
        // Picked by typing its name, as a user picks from the list.
        int item = -1;
        // Items are compared by the colour value in their data, not by their text, and the loop
        // ends at the first match.
        for (int i = 0; i < colors->count() && item < 0; ++i)
            if (colors->itemData(i).toUInt() == *choice.color) item = i;
        if (item < 0) {
            ADD_FAILURE() << "the chooser offers no colour " << ColorName(*choice.color);
        } else {
            colors->setFocus();
            // A combo box that is not editable takes typed characters as a search and selects the
            // item that begins with them.
            QtDriver::TypeInto(*colors, colors->itemText(item));
        }
    }
    QTest::mouseClick(buttons->button(choice.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                      Qt::LeftButton);
}

}  // namespace

std::unique_ptr<WindowDriver> QtDriver::Start(const std::filesystem::path& startFolder) {
    return std::make_unique<QtDriver>(startFolder);
}

QtDriver::QtDriver(const std::filesystem::path& startFolder) {
    // The current folder belongs to the whole process and is set before the form exists, so
    // relative paths used while the form is made and shown start from here.
    QDir::setCurrent(QtPath(startFolder));
    form_ = std::make_unique<TForm1>();
    form_->Show();
    // ShownWindow skips hidden windows and wants the exact caption, so this has to follow Show.
    window_ = ShownWindow(Text(Cp1251(u8"Тренинг «Korvimo»")));
    if (!window_) throw std::runtime_error("the trainer's window did not show");
    // Qt names a focus widget only while one of the application's windows is active, and the
    // methods that press keys depend on it.
    QApplication::setActiveWindow(window_);
}

// The form goes first, while its start folder is still current. Then the process leaves that
// folder, since some systems refuse to remove a folder in use; a test that declares its TempDir
// before the driver removes it after this.
QtDriver::~QtDriver() {
    form_.reset();
    QDir::setCurrent(QDir::tempPath());
}

// A control's object name is its number in decimal, so number 7 is looked up as "7", at any depth
// below the window. A missing one throws, which lets callers use the reference without a check.
QWidget& QtDriver::ControlWidget(Control id) const {
    auto* widget = window_->findChild<QWidget*>(QString::number(id));
    if (!widget) throw std::runtime_error(std::string("no control ") + e2e::ControlName(id));
    return *widget;
}

QPushButton& QtDriver::Button(Control id) const {
    auto* button = qobject_cast<QPushButton*>(&ControlWidget(id));
    if (!button) throw std::runtime_error(std::string(e2e::ControlName(id)) + " is no button");
    return *button;
}

QPlainTextEdit& QtDriver::Display() const {
    auto* edit = qobject_cast<QPlainTextEdit*>(&ControlWidget(RichEdit));
    if (!edit) throw std::runtime_error("the display is no text box");
    return *edit;
}

// Only line ends at the very end are dropped: "a\n\nb\n\n" becomes "a\n\nb".
std::string QtDriver::DisplayText() const {
    QString text = Display().toPlainText();
    while (text.endsWith(u'\n')) text.chop(1);
    return text.toStdString();
}

// The palette's colour is the answer only if no fragment overrides it, so every fragment of every
// block is looked at first. One with its own foreground means there is no single colour to return.
std::optional<Color> QtDriver::DisplayColor() const {
    const QTextDocument& document = *Display().document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
                ADD_FAILURE() << "a part of the display's text has a colour of its own";
                return std::nullopt;
            }
    return ColorOf(Display().palette().color(QPalette::Text));
}

DisplayFont QtDriver::DisplayedFont() const {
    const QFont font = Display().font();
    // A point is 1/72 inch, so 17 pixels at 96 dots per inch are 12.75 points, rounded to 13. This
    // needs a font sized in pixels: pixelSize is -1 for one sized in points.
    return {.face = font.family().toStdString(),
            .pixels = font.pixelSize(),
            .points = qRound(font.pixelSize() * 72.0 / Display().logicalDpiY())};
}

bool QtDriver::ShowsFirstLine() const { return Display().verticalScrollBar()->value() == 0; }

// When the whole text fits, the bar's maximum equals its value, so this is false while
// ShowsFirstLine is true.
bool QtDriver::MoreBelow() const {
    const QScrollBar& bar = *Display().verticalScrollBar();
    return bar.value() < bar.maximum();
}

// With no steps queued, a box that opens counts as a problem, so the click throws.
void QtDriver::Click(Control button) {
    ModalBoxes none;
    Click(button, none);
}

void QtDriver::Click(Control button, ModalBoxes& boxes) {
    // mouseClick returns only after the boxes it opened are closed, so the steps run inside this
    // call and whatever they capture by reference is still alive.
    const QStringList problems = boxes.Run([&] { QTest::mouseClick(&Button(button), Qt::LeftButton); });
    if (!problems.isEmpty())
        throw std::runtime_error(std::string(e2e::ControlName(button)) + ": " +
                                 problems.join(QStringLiteral("; ")).toStdString());
}

std::string QtDriver::MessageAfterClick(Control button, bool withOk) {
    QString text;
    ModalBoxes boxes;
    // The step writes the message into text during the click below, so text may be read only after
    // it. If no message box comes, Click throws and no empty string is returned.
    boxes.Then(QStringLiteral("message box"), CloseMessageBox(text, withOk));
    Click(button, boxes);
    return text.toStdString();
}

namespace {

QStringList QtNames(const std::vector<std::filesystem::path>& names) {
    QStringList qtNames;
    for (const auto& name : names) qtNames << QtPath(name);
    return qtNames;
}

}  // namespace

void QtDriver::Load(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) {
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) { ChooseFiles(box, QtPath(folder), QtNames(names)); });
    Click(LoadButton, boxes);
}

std::string QtDriver::LoadWithMessage(const std::filesystem::path& folder,
                                      const std::vector<std::filesystem::path>& names) {
    QString message;
    ModalBoxes boxes;
    // The steps are taken in this order: the message is expected only after the chooser has
    // closed.
    boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) { ChooseFiles(box, QtPath(folder), QtNames(names)); })
        .Then(QStringLiteral("message box"), CloseMessageBox(message));
    Click(LoadButton, boxes);
    return message.toStdString();
}

void QtDriver::LoadByPath(const std::filesystem::path& file) {
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) {
        auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the file chooser has no name box";
            ClickButtonOf(box, QDialogButtonBox::Cancel);
            return;
        }
        // The full path goes in at once, so unlike in ChooseFiles there is no change of folder and
        // no listing to wait for.
        TypeInto(*name, QtPath(file));
        PressEnter(*name);
    });
    Click(LoadButton, boxes);
}

void QtDriver::CancelLoad() {
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("file chooser"), [](QWidget& box) {
        auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // Only records the failure; ClickButtonOf then rejects the dialog if there is no such
        // button, so the load ends either way.
        if (!buttons || !buttons->button(QDialogButtonBox::Cancel)) ADD_FAILURE() << "the file chooser has no Cancel";
        ClickButtonOf(box, QDialogButtonBox::Cancel);
    });
    Click(LoadButton, boxes);
}

FontChooserSeen QtDriver::ChangeFont(const FontChoice& choice) {
    FontChooserSeen seen;
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("font chooser"), [&](QWidget& box) { WorkFontChooser(box, choice, seen); });
    Click(FontButton, boxes);
    return seen;
}

void QtDriver::Focus(Control control) {
    // As a user's click would, it also makes the window the active one again
    // after a chooser.
    QApplication::setActiveWindow(window_);
    ControlWidget(control).setFocus();
}

namespace {

QWidget& FocusWidget() {
    // Keys go to whichever widget has the focus, as from a real keyboard, so a lost focus shows up
    // as an exception here.
    QWidget* focus = QApplication::focusWidget();
    if (!focus) throw std::runtime_error("no widget has the keyboard focus");
    return *focus;
}

}  // namespace

std::optional<Control> QtDriver::Focused() const {
    const QWidget* focus = QApplication::focusWidget();
    // Focus on a widget outside this list, such as one inside a chooser, counts as no control.
    for (Control c : {LoadButton, PreviousButton, NextButton, AnswerButton, RichEdit, FontButton, HtmlButton})
        if (focus && focus == &ControlWidget(c)) return c;
    return std::nullopt;
}

void QtDriver::PressTab(bool shift) {
    // Qt reports Shift+Tab as a key of its own, Backtab, so both the key and the modifier change.
    QTest::keyClick(&FocusWidget(), shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void QtDriver::Press(Key key) {
    switch (key) {
        case Key::Space: QTest::keyClick(&FocusWidget(), Qt::Key_Space); break;
        // In Qt, Key_Return is the main keyboard's key and Key_Enter the keypad's; a widget may
        // treat them differently, so they are pressed separately.
        case Key::Enter: QTest::keyClick(&FocusWidget(), Qt::Key_Return); break;
        case Key::KeypadEnter: QTest::keyClick(&FocusWidget(), Qt::Key_Enter, Qt::KeypadModifier); break;
        case Key::CtrlZ: QTest::keyClick(&FocusWidget(), Qt::Key_Z, Qt::ControlModifier); break;
    }
}

void QtDriver::Type(std::string_view letters) {
    // Each byte is read as one Latin-1 character and becomes one key; text beyond Latin-1 needs
    // TypeInto.
    QTest::keyClicks(&FocusWidget(), QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size())));
}

WindowFrame QtDriver::Frame() const {
    const QWidget& w = *window_;
    const Qt::WindowFlags flags = w.windowFlags();
    // Qt's width and height leave the frame out, while pos includes it. The window counts as fixed
    // only if its minimum, maximum and current sizes are all equal; any difference makes it
    // resizable.
    return {.caption = w.windowTitle().toStdString(),
            .clientWidth = w.width(),
            .clientHeight = w.height(),
            .left = w.pos().x(),
            .top = w.pos().y(),
            .resizable = w.minimumSize() != w.maximumSize() || w.size() != w.minimumSize(),
            .minimiseBox = flags.testFlag(Qt::WindowMinimizeButtonHint),
            .maximiseBox = flags.testFlag(Qt::WindowMaximizeButtonHint),
            .closeBox = flags.testFlag(Qt::WindowCloseButtonHint),
            .menu = w.findChild<QMenuBar*>() != nullptr};
}

ControlPlace QtDriver::Place(Control id) const {
    const QWidget& widget = ControlWidget(id);
    const auto* button = qobject_cast<const QPushButton*>(&widget);
    const QRect rect = widget.geometry();
    // The place is relative to the parent widget. A control of some other type reports its class
    // name as its kind, so a failed comparison shows what was found.
    return {.kind = button                                         ? "button"
                    : qobject_cast<const QPlainTextEdit*>(&widget) ? "display"
                                                                   : widget.metaObject()->className(),
            .left = rect.x(),
            .top = rect.y(),
            .width = rect.width(),
            .height = rect.height(),
            .visible = widget.isVisible(),
            .enabled = widget.isEnabled(),
            .caption = button ? button->text().toStdString() : std::string()};
}

Screenshot QtDriver::SaveScreenshot() {
    const QImage shot = window_->grab().toImage();
    // The image is in device pixels, so it is scaled back first: 1218 by 792 at a ratio of 2 is
    // 609 by 396. A wrong size does not stop the saving, so the picture can be looked at.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(609, 396)) << "the size of the screenshot";
    QDir().mkpath(ArtifactsFolder());
    const QString file = QDir(ArtifactsFolder()).filePath(QStringLiteral("korvimo-qt-after-load.png"));
    if (!shot.save(file)) throw std::runtime_error("cannot save the screenshot as " + file.toStdString());
    // Three spread points are compared in pairs; if all have the same colour, the picture counts
    // as blank.
    return {.file = file.toStdString(),
            .hasDetail = shot.pixel(20, 20) != shot.pixel(300, 200) || shot.pixel(300, 200) != shot.pixel(100, 350)};
}

bool QtDriver::Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // qWaitFor handles events between its checks. A plain sleep would block the window, which
    // lives in this same thread.
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

void QtDriver::CheckEndsWell() {
    if (QWidget* box = QApplication::activeModalWidget())
        ADD_FAILURE() << "a box is still open at the end of the test: " << box->windowTitle().toStdString();
}

void QtDriver::TypeInto(QWidget& widget, const QString& text) {
    widget.setFocus();
    if (qobject_cast<QLineEdit*>(&widget)) {
        // Selects and deletes the old text, or the new one would be added to it: "20" typed after
        // "17" would read "1720". Other widgets do not get these keys.
        QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&widget, Qt::Key_Backspace);
    }
    for (const QChar c : text) {
        // The event carries the character as its text with no key code, so letters that no Latin-1
        // key stands for, such as Cyrillic ones in a path, arrive as they are.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

void QtDriver::PressEnter(QWidget& widget) {
    // A completion list that typing opened would take the key for itself.
    if (auto* edit = qobject_cast<QLineEdit*>(&widget); edit && edit->completer() && edit->completer()->popup())
        edit->completer()->popup()->hide();
    QTest::keyClick(&widget, Qt::Key_Return);
}

// Works in two rounds of typing and Enter: the first takes the chooser to the folder, the second
// gives the names and accepts.
void QtDriver::ChooseFiles(QWidget& box, const QString& folder, const QStringList& names) {
    auto* dialog = qobject_cast<QFileDialog*>(&box);
    auto* nameEdit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!dialog || !nameEdit) {
        ADD_FAILURE() << "the box is no file chooser: " << box.windowTitle().toStdString();
        if (auto* other = qobject_cast<QDialog*>(&box)) other->reject();
        return;
    }
    TypeInto(*nameEdit, folder);
    PressEnter(*nameEdit);
    // The chooser reads the folder in a thread of its own and sets the name
    // box again once it has; names typed before then may be lost.
    auto* model = dialog->findChild<QFileSystemModel*>();
    // The folder counts as listed once the chooser has moved there and its model has at least as
    // many rows as there are names. A wait that runs out is not a failure by itself; it is
    // mentioned only if the chooser then refuses the names.
    const bool listed = QTest::qWaitFor([&] {
        return model && dialog->directory() == QDir(folder) && model->rowCount(model->index(folder)) >= names.size();
    });
    // Handles events a little longer, so that a late update of the name box comes before the
    // typing.
    QTest::qWait(50);
    QStringList quoted;
    // Several names must be quoted and parted by spaces, as in "a.txt" "b.txt"; a single one is
    // typed bare.
    for (const auto& name : names) quoted << u'"' + name + u'"';
    TypeInto(*nameEdit, names.size() == 1 ? names.front() : quoted.join(u' '));
    PressEnter(*nameEdit);
    // A dialog that accepted the names has hidden itself. One still visible is rejected, or the
    // click that opened it would not return.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file chooser did not take \"" << nameEdit->text().toStdString() << '"'
                      << (listed ? "" : ", nor did it list the folder");
        dialog->reject();
    }
}

// The step keeps a reference to text, which must outlive it. A wrong box, caption or set of
// buttons is described in text in place of the message, so the caller's comparison shows it.
ModalBoxes::Step QtDriver::CloseMessageBox(QString& text, bool withOk) {
    return [&text, withOk](QWidget& box) {
        auto* message = qobject_cast<QMessageBox*>(&box);
        if (!message) {
            text = QStringLiteral("not a message box: ") + box.windowTitle();
            if (auto* other = qobject_cast<QDialog*>(&box)) other->reject();
            return;
        }
        QAbstractButton* ok = message->button(QMessageBox::Ok);
        QAbstractButton* cancel = message->button(QMessageBox::Cancel);
        if (message->windowTitle() != Text(MessageBoxCaption))
            text = QStringLiteral("caption: ") + message->windowTitle();
        else if (!ok || !cancel)
            text = QStringLiteral("no OK or no Cancel");
        else
            text = message->text();
        // Takes OK if it is wanted and there, else Cancel, else the first button, so a box with
        // the wrong buttons is closed as well.
        QTest::mouseClick(withOk && ok ? ok : cancel ? cancel : message->buttons().front(), Qt::LeftButton);
    };
}

}  // namespace korvimo::window_tests
