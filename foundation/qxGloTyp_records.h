// State holders and shared records.
#pragma once
