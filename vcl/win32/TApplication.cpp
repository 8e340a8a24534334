#include "TApplication.h"

#include "ApplicationWindow.h"
#include "ErrorText.h"
#include "Exception.h"
#include "FormImpl.h"
#include "WideText.h"
#include "Win32.h"

namespace vcl {

TApplication Application;

static_assert(mbOkCancel == MB_OKCANCEL);

namespace {

HWND MainWindow() {
    TForm* mainForm = Application.MainForm();
    return mainForm ? mainForm->Backend().Handle() : nullptr;
}

}  // namespace

// The icon comes with the form's window class.
void TApplication::Initialize() {
    // Whatever loads a DLL later, the window system included, takes it from
    // the system folder, not from beside the program or the current folder.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        ThrowLastError(L"DLLs could not be limited to the system folder");
}

void TApplication::Run() {
    TForm* mainForm = MainForm();
    if (!mainForm) return;
    ApplicationWindow& window = ApplicationWindow::Get();
    window.SetTitle(Title);
    window.Show();
    mainForm->Show();

    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) ThrowLastError(L"The message loop failed");
        bool handled = false;
        for (const auto& form : forms_) {
            if (form->Backend().PreTranslateMessage(message)) {
                handled = true;
                break;
            }
        }
        if (handled) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    forms_.clear();
    ApplicationWindow::Destroy();
}

void TApplication::ShowException(const std::exception& exception) {
    // Our own exceptions word their text in UTF-8, the runtime's in the
    // system's code page.
    const std::string sentence = AsSentence(exception.what());
    const std::wstring text =
        dynamic_cast<const Exception*>(&exception) ? WideFromUtf8(sentence) : WideFromSystemText(sentence);
    MessageBoxW(MainWindow(), text.c_str(), WideFromCp1251(Title).c_str(), MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    return MessageBoxW(MainWindow(), WideFromCp1251(text).c_str(), WideFromCp1251(caption).c_str(), flags);
}

}  // namespace vcl
