// qvGloPrc: the program's global routines.
#pragma once

#include "qvGloPrc_numbers.h"
#include "qvGloPrc_locale.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_probes.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_paste.h"
#include "qvGloPrc_stats.h"
