// Locale values, display names and default colours.
#pragma once
