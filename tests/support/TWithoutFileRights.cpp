/*
 * Clears the two file-access capabilities from the calling thread's effective set when
 * constructed, and writes the saved effective word back when destroyed, through raw capget and
 * capset calls.
 */
#include "support/TWithoutFileRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned FileRights = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

// Version 3 headers exchange two data structs, and the first holds capabilities 0 to 31, where
// both rights lie. Pid 0 names the calling thread.
bool Get(__user_cap_data_struct (&Data)[2])
{
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &Header, Data) == 0;
}

bool Set(__user_cap_data_struct (&Data)[2])
{
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &Header, Data) == 0;
}

} // namespace

TWithoutFileRights::TWithoutFileRights()
{
    __user_cap_data_struct Data[2] = {};
    if (!Get(Data) || (Data[0].effective & FileRights) == 0)
        return;
    fSaved = Data[0].effective;
    Data[0].effective &= ~FileRights;
    fDropped = Set(Data);
}

TWithoutFileRights::~TWithoutFileRights()
{
    __user_cap_data_struct Data[2] = {};
    // Reads again first, so capset writes back the current permitted and inheritable sets and
    // changes only the effective word.
    if (fDropped && Get(Data)) {
        Data[0].effective = fSaved;
        Set(Data);
    }
}
