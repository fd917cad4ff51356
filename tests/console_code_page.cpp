// A Windows helper for the code page test: prints the console's output code
// page, as the program that ran before it in the same console left it.
#include <cstdio>
#include <windows.h>

int main()
{
    std::printf("code-page=%u\n", GetConsoleOutputCP());
}
