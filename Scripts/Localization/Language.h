#pragma once
// The language identifier: the device's own numbering of system languages (English 10,
// Russian 30, ..., Unknown 43). English is the fallback everywhere.

#include "Engine/Device/SystemLanguage.h"

using Language = engine::SystemLanguage;
