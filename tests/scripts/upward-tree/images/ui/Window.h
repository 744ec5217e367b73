#pragma once
#include "images/ui/Painter.h"
#include "core/ui/Main.h"
