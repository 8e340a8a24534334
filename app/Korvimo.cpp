#include "EntryPoint.h"
#include "TApplication.h"
#include "Unit1.h"

using vcl::Application;

int __stdcall WinMain(HINSTANCE__*, HINSTANCE__*, char*, int) {
    try {
        Application.Initialize();
        Application.Title = "Korvimo";
        Application.CreateForm(Form1);
        Application.Run();
    } catch (...) {
        Application.HandleException();
    }
    return 0;
}
