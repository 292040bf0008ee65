#pragma once
// The Windows side of the shell service: OpenMailTo hands its request to ShellExecuteW, or to the
// function a test has put in its place.

#include <windows.h>

using TShellExecute = HINSTANCE(WINAPI*)(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                                         LPCWSTR folder, INT show);

// Puts `execute` in ShellExecuteW's place, or ShellExecuteW back for nullptr; returns the one it
// replaces.
TShellExecute ReplaceShellExecute(TShellExecute execute);
