// Owning lists.
#pragma once
