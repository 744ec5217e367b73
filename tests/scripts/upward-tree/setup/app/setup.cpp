#include "setup/ui/Wizard.h"
#include "platform/ui/QtPrompts.h"
#include "core/ui/Main.h"
