/*
 * Runs start-up and the message loop inside one try block and returns 0 after a caught exception
 * too.
 */
#include "Korvimo.h"

#include "TApplication.h"
#include "Unit1.h"

namespace korvimo {

int RunTrainer() {
    using vcl::Application;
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

}  // namespace korvimo
