#pragma once

// What the class measured: a profile read from a spreadsheet's or a sensor
// app's file (measurement/profile.hpp), and the wavelength from the maxima of
// a grating (measurement/grating.hpp). No widgets and no files.

#include "measurement/grating.hpp"
#include "measurement/profile.hpp"
