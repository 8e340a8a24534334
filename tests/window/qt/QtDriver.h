#pragma once

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "ModalBoxes.h"
#include "WindowDriver.h"

class TForm1;

namespace korvimo::window_tests {

// Windows-1251 bytes as characters, decoded by Qt itself rather than by the
// program's own table, so the two are held to each other.
QString Text(std::string_view cp1251);
QString QtPath(const std::filesystem::path& path);
// The shown top-level window with this caption, or null.
QWidget* ShownWindow(const QString& caption);

// The trainer's real window, made the way the program makes it, in process
// on Qt's offscreen platform, and worked through its widgets as a user
// would: clicks and keys, Qt's own file chooser (names typed into it) and
// our font chooser.
class QtDriver : public WindowDriver {
public:
    static std::unique_ptr<WindowDriver> Start(const std::filesystem::path& startFolder);

    explicit QtDriver(const std::filesystem::path& startFolder);
    ~QtDriver() override;

    std::string DisplayText() const override;
    std::optional<Color> DisplayColor() const override;
    DisplayFont DisplayedFont() const override;
    bool ShowsFirstLine() const override;
    bool MoreBelow() const override;
    void Click(Control button) override;
    std::string MessageAfterClick(Control button, bool withOk) override;
    void Load(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) override;
    std::string LoadWithMessage(const std::filesystem::path& folder,
                                const std::vector<std::filesystem::path>& names) override;
    void LoadByPath(const std::filesystem::path& file) override;
    void CancelLoad() override;
    FontChooserSeen ChangeFont(const FontChoice& choice) override;
    void Focus(Control control) override;
    std::optional<Control> Focused() const override;
    void PressTab(bool shift) override;
    void Press(Key key) override;
    void Type(std::string_view letters) override;
    WindowFrame Frame() const override;
    ControlPlace Place(Control control) const override;
    Screenshot SaveScreenshot() override;
    bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) override;
    void CheckEndsWell() override;

    // For the checks that only this back end has.
    QWidget& Window() const { return *window_; }
    QPushButton& Button(Control id) const;
    QPlainTextEdit& Display() const;
    QWidget& ControlWidget(Control id) const;
    // A click whose boxes the given steps work; throws on the problems seen.
    void Click(Control button, ModalBoxes& boxes);

    // The steps that work each kind of box.
    static void ChooseFiles(QWidget& box, const QString& folder, const QStringList& names);
    static void TypeInto(QWidget& widget, const QString& text);
    static void PressEnter(QWidget& widget);
    // Checks a message box's caption and buttons, keeps its text, and closes
    // it with OK or Cancel.
    static ModalBoxes::Step CloseMessageBox(QString& text, bool withOk = true);

private:
    std::unique_ptr<TForm1> form_;
    QWidget* window_ = nullptr;
};

}  // namespace korvimo::window_tests
