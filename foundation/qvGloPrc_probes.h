// Environment probes and small utilities.
#pragma once
