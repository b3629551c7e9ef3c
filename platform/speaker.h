// The speaker: sound and nosound, which the backend plays (backend.h).
#pragma once
#include "platform/backend.h"
