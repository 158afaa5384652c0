// Exact arithmetic helpers of MathLib.
#pragma once
