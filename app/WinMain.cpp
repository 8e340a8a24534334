/*
 * Gives Windows its entry point, ignoring all four arguments.
 */
#include "EntryPoint.h"
#include "Korvimo.h"

int __stdcall WinMain(HINSTANCE__*, HINSTANCE__*, char*, int) { return korvimo::RunTrainer(); }
