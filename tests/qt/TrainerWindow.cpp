/*
 * Works the trainer's real form from outside, as the Qt tests need it: finds controls by number,
 * sends them mouse and key events, and reads the display back. The constructor prepares the
 * folders and current directory, then shows the form and looks up the top-level widget that the
 * later control lookups search. A click goes through a ModalBoxes object whose steps are set
 * beforehand, because a modal box holds the click up until it is closed. A missing control or a
 * failed set-up ends the program with qFatal, while trouble with boxes comes back as a list of
 * strings, empty when all went well.
 */
#include "TrainerWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>

#include "FixedTexts.h"
#include "Unit1.h"

namespace korvimo::qt_tests {

QString Text(std::string_view cp1251) {
    // A Qt build may lack this encoding, as it is looked up by name and is not one of those
    // QStringDecoder has an enumerator for. Stopping here keeps comparisons from resting on text
    // that was not decoded.
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) qFatal("Qt cannot decode Windows-1251 here");
    // decode() returns a proxy, and only the assignment to a QString runs the conversion, so the
    // decoder has to be alive here.
    QString text = decoder.decode(QByteArrayView(cp1251.data(), static_cast<qsizetype>(cp1251.size())));
    return text;
}

QString Shows(const std::vector<std::string_view>& cp1251Lines) {
    QStringList lines;
    for (const auto line : cp1251Lines) lines << Text(line);
    // A text that ends in its own line end leaves an empty line before the next: "Q\n" and "hint"
    // give "Q\n\nhint". Only the line ends after the last text are cut.
    QString text = lines.join(u'\n');
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}

std::string_view FromMarker(std::string_view question) {
    // The result is a view into the caller's bytes, so these must outlive it. Without the marker
    // it is empty, not the whole question.
    const auto at = question.find(DisplayMarker.view());
    return at == std::string_view::npos ? std::string_view() : question.substr(at);
}

QString ColorName(unsigned bbggrr) {
    // Red is the lowest byte, the reverse of the order in the name: 0x0000FF gives "#ff0000" and
    // 0xFF0000 gives "#0000ff".
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF))
        .name();
}

QWidget* ShownWindow(const QString& caption) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == caption) return widget;
    return nullptr;
}

TrainerWindow::TrainerWindow() {
    QDir(dir_.path()).mkpath(QuestionFolder());
    QDir(dir_.path()).mkpath(StartFolder());
    // The current directory belongs to the whole process and is set before the form is made, so
    // the form's constructor already runs in the start folder.
    QDir::setCurrent(StartFolder());
    form_ = std::make_unique<TForm1>();
    form_->Show();
    // The search goes by caption and passes over hidden windows, so it has to come after Show().
    window_ = ShownWindow(Text(Cp1251(u8"Тренинг «Korvimo»")));
    if (!window_) qFatal("the trainer's window did not show");
    // Qt gives keyboard focus only within the active window; without this, setFocus() on a control
    // would not make it QApplication::focusWidget().
    QApplication::setActiveWindow(window_);
}

TrainerWindow::~TrainerWindow() {
    // The form goes first, while its folder still exists. Then the process leaves that folder,
    // since dir_ is removed after this body and some systems refuse to delete a current directory.
    // From the reset on, window_ no longer points to a live widget.
    form_.reset();
    QDir::setCurrent(QDir::tempPath());
}

QWidget& TrainerWindow::ControlWidget(Control id) const {
    // A control's object name is its number in decimal, and findChild() also searches nested
    // widgets.
    auto* widget = window_->findChild<QWidget*>(QString::number(id));
    if (!widget) qFatal("no control %s", e2e::ControlName(id));
    return *widget;
}

QPushButton& TrainerWindow::Button(Control id) const {
    auto* button = qobject_cast<QPushButton*>(&ControlWidget(id));
    if (!button) qFatal("%s is no button", e2e::ControlName(id));
    return *button;
}

QPlainTextEdit& TrainerWindow::Display() const {
    auto* edit = qobject_cast<QPlainTextEdit*>(&ControlWidget(e2e::RichEdit));
    if (!edit) qFatal("the display is no text box");
    return *edit;
}

QString TrainerWindow::DisplayText() const {
    // Trailing line ends are cut just as in Shows(), so a comparison of the two says nothing about
    // how many there were.
    QString text = Display().toPlainText();
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}

QString TrainerWindow::DisplayColor() const {
    const QTextDocument& document = *Display().document();
    // Goes through the runs of equal format in each paragraph. One run with a foreground of its
    // own is enough for "mixed", even if that colour equals the palette's; with none, or with no
    // text, the palette's colour is the answer.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush)) return QStringLiteral("mixed");
    return Display().palette().color(QPalette::Text).name();
}

QString TrainerWindow::QuestionFolder() const { return dir_.filePath(QString::fromUtf8(u8"Вопросы «Весна»")); }

QString TrainerWindow::StartFolder() const { return dir_.filePath(QStringLiteral("start")); }

void TrainerWindow::Write(const QuestionFile& file) const {
    QFile out(QDir(QuestionFolder()).filePath(QString::fromStdWString(file.name)));
    // Opened without QIODevice::Text, so line ends reach the disk as given. The file is closed
    // when this method returns, which is before Load() opens the chooser.
    if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write a question file");
    const std::string bytes = file.Bytes();
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TrainerWindow::Click(Control button) {
    ModalBoxes none;
    const QStringList problems = Click(button, none);
    // qFail() records the failure but does not leave the calling test, which goes on after the
    // click.
    if (!problems.isEmpty()) QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

QStringList TrainerWindow::Click(Control button, ModalBoxes& boxes) {
    // mouseClick() returns only after the button's handler does, and so after any modal box it
    // runs. The steps must therefore be in boxes before this call.
    return boxes.Run([&] { QTest::mouseClick(&Button(button), Qt::LeftButton); });
}

QStringList TrainerWindow::Load(const std::vector<QuestionFile>& files) {
    QStringList names;
    for (const auto& file : files) {
        Write(file);
        names << QString::fromStdWString(file.name);
    }
    return Load(names);
}

QStringList TrainerWindow::Load(const QStringList& names) {
    ModalBoxes boxes;
    // The step holds references to names and this object; both outlive it, as the click below
    // returns only once the handler is done.
    boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) { ChooseFiles(box, QuestionFolder(), names); });
    return Click(e2e::LoadButton, boxes);
}

void TrainerWindow::TypeInto(QWidget& widget, const QString& text) {
    widget.setFocus();
    // Only a line edit is emptied first. Text for another widget, such as the display, goes in at
    // its cursor beside what is there.
    if (qobject_cast<QLineEdit*>(&widget)) {
        QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&widget, Qt::Key_Backspace);
    }
    // Events are built by hand with key code 0 and the character as their text, because QTest's
    // own key clicks take Latin-1 characters and the question folder's name is Cyrillic.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

void TrainerWindow::PressEnter(QWidget& widget) {
    // A completion list that typing opened would take the key for itself.
    if (auto* edit = qobject_cast<QLineEdit*>(&widget); edit && edit->completer() && edit->completer()->popup())
        edit->completer()->popup()->hide();
    QTest::keyClick(&widget, Qt::Key_Return);
}

void TrainerWindow::ChooseFiles(QWidget& box, const QString& folder, const QStringList& names) {
    auto* dialog = qobject_cast<QFileDialog*>(&box);
    auto* nameEdit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // "fileNameEdit" is the name box of Qt's own file dialog. If it is missing, the dialog is
    // still rejected, because an open box would keep the click from returning.
    if (!dialog || !nameEdit) {
        qWarning("the box is no file chooser: %s", qPrintable(box.windowTitle()));
        if (auto* other = qobject_cast<QDialog*>(&box)) other->reject();
        return;
    }
    // Enter on a folder's path moves the chooser into that folder instead of accepting it, so a
    // second round of typing can give bare file names.
    TypeInto(*nameEdit, folder);
    PressEnter(*nameEdit);
    // The chooser reads the folder in a thread of its own and sets the name
    // box again once it has; names typed before then may be lost.
    auto* model = dialog->findChild<QFileSystemModel*>();
    // Waits until the chooser has moved and lists at least as many entries as there are names. On
    // a timeout the typing goes on all the same; listed only adds to the warning below.
    const bool listed = QTest::qWaitFor([&] {
        return model && dialog->directory() == QDir(folder) && model->rowCount(model->index(folder)) >= names.size();
    });
    // Runs the event loop a little longer, so that a pending reset of the name box happens before
    // the typing and not after it.
    QTest::qWait(50);
    QStringList quoted;
    // Quotes separate several names: a.txt and b.txt are typed as "a.txt" "b.txt". A single name
    // goes in bare.
    for (const auto& name : names) quoted << u'"' + name + u'"';
    TypeInto(*nameEdit, names.size() == 1 ? names.front() : quoted.join(u' '));
    PressEnter(*nameEdit);
    // An accepted chooser has closed by now. One still open is rejected, or the click that opened
    // it would never end.
    if (dialog->isVisible()) {
        qWarning("the file chooser did not take \"%s\"%s", qPrintable(nameEdit->text()),
                 listed ? "" : ", nor did it list the folder");
        dialog->reject();
    }
}

ModalBoxes::Step TrainerWindow::CloseMessageBox(QString& text, bool withOk) {
    // text is held by reference and must live until the step has run; withOk is copied.
    return [&text, withOk](QWidget& box) {
        auto* message = qobject_cast<QMessageBox*>(&box);
        if (!message) {
            // A failed check puts its description where the message would be, so the test's
            // comparison fails and shows what was found instead.
            text = QStringLiteral("not a message box: ") + box.windowTitle();
            if (auto* other = qobject_cast<QDialog*>(&box)) other->reject();
            return;
        }
        QAbstractButton* ok = message->button(QMessageBox::Ok);
        QAbstractButton* cancel = message->button(QMessageBox::Cancel);
        if (message->windowTitle() != Text(MessageBoxCaption)) text = QStringLiteral("caption: ") + message->windowTitle();
        else if (!ok || !cancel) text = QStringLiteral("no OK or no Cancel");
        else text = message->text();
        // Takes OK if it is wanted and there, otherwise Cancel, otherwise the first button, so
        // that a box with unexpected buttons is closed too.
        QTest::mouseClick(withOk && ok ? ok : cancel ? cancel : message->buttons().front(), Qt::LeftButton);
    };
}

QString TrainerWindow::MessageAfterClick(Control button, bool withOk) {
    QString text;
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("message box"), CloseMessageBox(text, withOk));
    const QStringList problems = Click(button, boxes);
    // Problems take the place of the text, so a box that never came cannot pass for an empty
    // message.
    return problems.isEmpty() ? text : problems.join(QStringLiteral("; "));
}

}  // namespace korvimo::qt_tests
