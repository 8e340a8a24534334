// Holds the tests' Wine desktop open until it is ended (with the tests'
// Wine, when the test command's step ends). Wine closes a desktop, and ends
// the program that draws it, a second after the last program that used it
// ends, and starts both again for the next window: between two window tests
// that run one after the other, every time, and a window that starts while
// the desktop ends may find none.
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
