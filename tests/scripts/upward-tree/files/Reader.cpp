#include "files/Reader.h"
#include "model/Records.h"
#include "core/Manager.h"
