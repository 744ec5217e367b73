#pragma once

#include <QPixmap>
#include <QSize>

// The picture beside the welcome text: a borehole wall, unrolled, with the
// trace of a crack across it.
QPixmap WelcomePicture(QSize size);
