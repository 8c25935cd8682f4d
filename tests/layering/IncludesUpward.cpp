// Must not compile: the file operations layer cannot see the window's headers.
// The layering test builds this and expects the compiler to refuse the include.
#include "app/TdMod.h"

int main()
{
    return 0;
}
