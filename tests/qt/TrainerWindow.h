#pragma once

#include <QColor>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "ModalBoxes.h"
#include "QuestionFiles.h"

class TForm1;

namespace korvimo::qt_tests {

using e2e::Control;
using e2e::FixtureQuestion;
using e2e::QuestionFile;

// Windows-1251 bytes as characters, decoded by Qt itself rather than by the
// program's own table, so the two are held to each other.
QString Text(std::string_view cp1251);
// What the display shows for texts appended as lines, without the line
// ends after the last one.
QString Shows(const std::vector<std::string_view>& cp1251Lines);
// A question as Next and Previous show it: from the word "Вопрос" on.
std::string_view FromMarker(std::string_view question);
// "#ff0000", for colour checks that say what they saw.
QString ColorName(unsigned bbggrr);
// The shown top-level window with this caption, or null.
QWidget* ShownWindow(const QString& caption);

// The trainer's real window, made the way the program makes it, in a fresh
// folder of its own, and worked through its widgets as a user would.
class TrainerWindow {
public:
    TrainerWindow();
    ~TrainerWindow();

    QWidget& Window() const { return *window_; }
    QPushButton& Button(Control id) const;
    QPlainTextEdit& Display() const;
    QWidget& ControlWidget(Control id) const;

    QString DisplayText() const;
    // The one colour of the display's text, as "#rrggbb"; "mixed" if any
    // part of the text has a colour of its own.
    QString DisplayColor() const;

    // Where the question files lie: a folder with a Cyrillic name.
    QString QuestionFolder() const;
    // Where the window started, so nothing it writes before a load lands elsewhere.
    QString StartFolder() const;
    void Write(const QuestionFile& file) const;

    // A click whose handler opens no box.
    void Click(Control button);
    // A click whose boxes the given steps work; the problems seen, if any.
    QStringList Click(Control button, ModalBoxes& boxes);

    // The load button with the file chooser filled in as a user types:
    // the folder first, then the quoted names.
    QStringList Load(const std::vector<QuestionFile>& files);
    QStringList Load(const QStringList& names);

    // The steps that work each kind of box.
    static void ChooseFiles(QWidget& box, const QString& folder, const QStringList& names);
    static void TypeInto(QWidget& widget, const QString& text);
    static void PressEnter(QWidget& widget);
    // Checks a message box's caption and buttons, keeps its text, and closes
    // it with OK or Cancel.
    static ModalBoxes::Step CloseMessageBox(QString& text, bool withOk = true);
    // The one message box the click opens; its text.
    QString MessageAfterClick(Control button, bool withOk = true);

private:
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
    QWidget* window_ = nullptr;
};

}  // namespace korvimo::qt_tests
