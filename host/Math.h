#pragma once

// Every host math value of Tarnic::Math. Lengths are millimetres, angles degrees.
#include "host/math/Angle.h"
#include "host/math/Box.h"
#include "host/math/Calc.h"
#include "host/math/Curves.h"
#include "host/math/Line.h"
#include "host/math/Matrix.h"
#include "host/math/Plane.h"
#include "host/math/Point.h"
#include "host/math/Polygon.h"
#include "host/math/Range.h"
#include "host/math/Rectangle.h"
