#include "images/ui/Window.h"
#include "files/Reader.h"
