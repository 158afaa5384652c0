// A results table read from a file, checked whole before any table takes
// it: its size within the table's limits, and the property strings of its
// columns and rows holding values the table can use and keeping its shape
// (at most one line-number and one annotation column, column ids unique,
// the rule and total lines together as the last two rows, at most one
// sorted column) and the totals of its columns numbers as written under
// the file's separators. Keys the table does not use are let through as
// they are.
#pragma once

#include "DocumentFileModel.h"

#include <optional>

std::optional<TDocumentFileFault> CheckTableSection(const TTableFileSection &table, const TFileSeparators &separators);
