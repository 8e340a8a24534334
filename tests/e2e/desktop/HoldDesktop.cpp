// Holds the tests' Wine desktop open until it is ended (with the tests'
// Wine, when the test command's step ends). Wine closes a desktop, and ends
// the program that draws it, a second after the last program that used it
// ends; a program that starts its window in that moment finds no desktop
// and fails, as korvimo.exe would, between two window tests that run one
// after the other.
#include <windows.h>

#include <cstdio>

int main() {
    // Asking for the desktop makes this program one of its users.
    if (!GetDesktopWindow()) {
        std::fprintf(stderr, "hold-desktop: no desktop to hold (error %lu)\n", GetLastError());
        return 1;
    }
    Sleep(INFINITE);
}
