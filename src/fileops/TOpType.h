#pragma once

// Kind of a recorded file operation; the ordinals index tables elsewhere.
enum TOpType { otCopy = 0, otMove = 1, otRename = 2, otDelete = 3 };
