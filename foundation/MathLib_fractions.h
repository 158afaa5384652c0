// Fraction texts.
#pragma once
