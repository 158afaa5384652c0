// Mediator parameter objects.
#pragma once
