/*
 * Converts 96-DPI units to pixels; for example, 25 units at factor 1.5 give 37.5, rounded to 38.
 */
#include "common/ScaleDimension.h"

#include "common/TAppState.h"

#include <cmath>

int ScaleDimension(int Units, double ScaleFactor)
{
    const double Factor = ScaleFactor > 0.0 ? ScaleFactor : 1.0;
    return int(std::lround(Units * Factor));
}

int ScaleDimension(int Units)
{
    return ScaleDimension(Units, TAppState::Instance().DPIScaleFactor);
}
