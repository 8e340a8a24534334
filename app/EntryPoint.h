#pragma once

// The Windows entry point, declared without <windows.h>.

struct HINSTANCE__;

extern "C" int __stdcall WinMain(HINSTANCE__* instance, HINSTANCE__* previous, char* commandLine, int showCommand);
