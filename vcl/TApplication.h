#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TForm.h"

namespace vcl {

// Buttons of a message box; the same value as the window system's.
inline constexpr unsigned mbOkCancel = 0x1;

// The program as a whole: its forms, its message loop and its error box.
class TApplication {
public:
    void Initialize();

    // The program's name, Windows-1251: the caption of its error boxes.
    std::string Title;

    // Creates a form; the first one created is the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and handles messages until its window is closed;
    // then destroys the forms.
    void Run();

    // The standard error box.
    void ShowException(const std::exception& exception);
    // Shows the exception being handled; only for use inside a catch block.
    void HandleException() noexcept;

    // A modal box owned by the main form; texts are Windows-1251. Returns the
    // number of the button that closed it as Win32 counts them: 1 OK, 2 Cancel.
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

private:
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication Application;

}  // namespace vcl
