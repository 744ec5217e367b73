#pragma once

#include <QFont>
#include <QStringList>

// A font of the first installed family whose cell (ascent plus descent) is
// the given pixel height, as the system the program was written for sizes
// fonts by a positive height.
QFont CellFont(const QStringList& families, int cellHeight, int weight, bool italic = false);
