#include "TApplication.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Qt ends the program with abort() when no platform can start, most often as
// there is no display, after several lines of advice. While the application
// is made, its messages are held back, and such an end becomes one line and
// the status 1; the messages of a start that works go on as usual.
class PlatformStartWatch {
public:
    PlatformStartWatch() : previous_(qInstallMessageHandler(&Hold)) {}
    ~PlatformStartWatch() {
        qInstallMessageHandler(previous_);
        for (const auto& [type, context, text] : held_) qt_message_output(type, context.context(), text);
        held_.clear();
    }

private:
    struct HeldContext {
        QByteArray file, function, category;
        int line;
        QMessageLogContext context() const {
            return {file.constData(), line, function.constData(), category.constData()};
        }
    };
    struct Held {
        QtMsgType type;
        HeldContext context;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            std::fputs("korvimo: cannot open the window: no display can be reached\n", stderr);
            std::_Exit(1);
        }
        held_.push_back({.type = type,
                         .context = {.file = context.file,
                                     .function = context.function,
                                     .category = context.category,
                                     .line = context.line},
                         .text = text});
    }

    static inline std::vector<Held> held_;
    QtMessageHandler previous_;
};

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
        const PlatformStartWatch watch;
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
