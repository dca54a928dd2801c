#pragma once
// Thermal parameters of every atom to principal rms amplitudes ev and axes pa.
#include "core/model.h"

void therm(Model& m);
