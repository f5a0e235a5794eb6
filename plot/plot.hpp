#pragma once

// The drawing surface and the plot of an interference curve, free of widgets.
#include "plot/annotations.hpp"
#include "plot/arrangement_plot.hpp"
#include "plot/canvas.hpp"
#include "plot/curve.hpp"
#include "plot/plot_image.hpp"
