#pragma once

// Execution state of a recorded file operation.
enum TDoneOrUndone { douDone = 0, douUndone = 1, douNotSet = 2 };
