#pragma once

// What the conflict dialog's modal showing returns. Cancel is 0, so that Escape
// and closing the window (a rejected dialog) stop the batch.
enum TConflictAnswer { caCancel = 0, caYes = 1, caNo = 2 };
