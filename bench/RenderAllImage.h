#pragma once

#include <QByteArray>

// The image of the render-all goal: 518 maps of the real games' sizes.
QByteArray RenderAllImage();
