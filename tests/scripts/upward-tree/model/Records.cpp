#include "platform/Sjis.h"
#include "images/ui/Window.h"
