// Keeps wine's desktop up while it runs, for a test session. Wine ends its desktop a moment
// after the last program that used it has gone, and the next program that needs a window starts
// it again as its own child, handing it its output: CTest then waits for that test until the
// desktop ends. This program uses the desktop and then waits until it is killed.
#include <windows.h>

int main()
{
    GetDesktopWindow();
    Sleep(INFINITE);
}
