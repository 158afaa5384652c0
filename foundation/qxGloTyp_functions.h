// The function framework: function base, entry parser, function lists and abstract bases.
#pragma once
