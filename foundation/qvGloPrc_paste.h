// Pasted number texts and the clipboard number test.
#pragma once
