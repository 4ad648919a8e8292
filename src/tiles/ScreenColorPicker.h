#pragma once

#include "gfx/TPalette.h"

#include <QObject>
#include <QVariantMap>
#include <optional>

// Picking a colour anywhere on the screen. On X11 the pixel under the
// pointer is read from the screen itself; on Wayland, where a program may
// not read the screen, the desktop portal's colour picker lets the user
// click a pixel; elsewhere there is no way to do it.
class ScreenColorPicker : public QObject {
    Q_OBJECT
public:
    enum class Way { PointerPixel, Portal, None };

    explicit ScreenColorPicker(QObject* parent = nullptr);

    static Way Available();
    // The colour of the pixel under the pointer (X11 only).
    static std::optional<RgbColor> PixelUnderPointer();
    // Asks the portal; the answer comes as Picked, or Failed when the user
    // cancelled or the portal could not be reached.
    void PickWithPortal();

signals:
    void Picked(RgbColor color);
    void Failed();

private slots:
    void PortalResponse(uint response, const QVariantMap& results);

private:
    QString PendingRequest;
};
