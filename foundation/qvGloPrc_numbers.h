// Number-text limits, separators, formatting and truncation.
#pragma once
