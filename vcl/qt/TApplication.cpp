#include "TApplication.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "ErrorText.h"
#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

TApplication Application;

namespace {

// Made by Initialize unless the caller (a test) has made its own.
std::unique_ptr<QApplication> ownApplication;

QWidget* MainWindow() {
    TForm* mainForm = Application.MainForm();
    return mainForm ? &mainForm->Backend().Window() : nullptr;
}

}  // namespace

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        // The program takes no command line, so Qt gets none either.
        static int argc = 1;
        static char name[] = "korvimo";
        static char* argv[] = {name, nullptr};
        ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    // What the desktop matches with the program's desktop entry and icon.
    QApplication::setApplicationName(QStringLiteral("korvimo"));
    QApplication::setDesktopFileName(QStringLiteral("korvimo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvimo/korvimo.png")));
    // Qt's own dialogs and buttons in the user's language, as the system's
    // are on Windows, where Qt's translations are installed.
    static QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

void TApplication::Run() {
    TForm* mainForm = MainForm();
    if (!mainForm) return;
    mainForm->Show();
    QApplication::exec();
    forms_.clear();
    // Gone before main returns, not among the static objects Qt's own may
    // already have left.
    ownApplication.reset();
}

void TApplication::ShowException(const std::exception& exception) {
    QMessageBox::critical(MainWindow(), FromCp1251(Title), QString::fromStdString(AsSentence(exception.what())));
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    QMessageBox box(QMessageBox::NoIcon, FromCp1251(caption), FromCp1251(text), QMessageBox::NoButton, MainWindow());
    if (flags == mbOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    constexpr int IdOk = 1;
    constexpr int IdCancel = 2;
    return box.clickedButton() == box.button(QMessageBox::Ok) ? IdOk : IdCancel;
}

}  // namespace vcl
