// Entry text utilities.
#pragma once
