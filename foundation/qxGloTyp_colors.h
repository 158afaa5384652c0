// Colour schemes.
#pragma once
