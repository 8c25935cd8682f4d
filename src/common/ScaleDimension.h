#pragma once

// Sizes of the pickers are given in pixels at 96 dots per inch. This turns such a
// size into pixels for the monitor of the main window, rounding halves away from
// zero. A factor of 0 (not measured yet) counts as 1.
int ScaleDimension(int Units, double ScaleFactor);

// The same with the program-wide DPI scale factor.
int ScaleDimension(int Units);
