// Recognition, measurement and formatting of number texts.
#pragma once
