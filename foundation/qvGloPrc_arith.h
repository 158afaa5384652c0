// Rounding, fraction and time helpers.
#pragma once
