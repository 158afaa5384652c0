// qxGloTyp: the shared types that the subsystems pass to each other.
#pragma once

#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "qxGloTyp_colors.h"
#include "qxGloTyp_lists.h"
#include "qxGloTyp_functions.h"
