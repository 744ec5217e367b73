#include "sheets/ui/Sheet.h"
#include "core/ui/Main.h"
