// Time texts.
#pragma once
