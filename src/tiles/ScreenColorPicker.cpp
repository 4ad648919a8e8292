/*
 * Reads a colour from the screen in one of two ways, which Available chooses by the window system.
 * PixelUnderPointer answers at once and can be called repeatedly. PickWithPortal sends a D-Bus
 * request, and its answer arrives later in PortalResponse, which emits Picked or Failed. Without
 * D-Bus support in the build, the portal way only emits Failed.
 */
#include "tiles/ScreenColorPicker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>

#ifdef TOLBREK_HAVE_DBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#endif

namespace {
#ifdef TOLBREK_HAVE_DBUS
const char* const PortalService = "org.freedesktop.portal.Desktop";
const char* const PortalPath = "/org/freedesktop/portal/desktop";
#endif
} // namespace

ScreenColorPicker::ScreenColorPicker(QObject* parent) : QObject(parent) {}

ScreenColorPicker::Way ScreenColorPicker::Available() {
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb")
        return Way::PointerPixel;
#ifdef TOLBREK_HAVE_DBUS
    // The platform name may have an ending, as in "wayland-egl", so only its start is compared.
    // The portal must be running on the session bus to be offered.
    if (platform.startsWith("wayland")) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(PortalService))
            return Way::Portal;
    }
#endif
    return Way::None;
}

std::optional<RgbColor> ScreenColorPicker::PixelUnderPointer() {
    const QPoint at = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(at);
    // The pointer may lie in no screen's area; the primary screen then stands in.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The grab counts from the screen's own corner: with a screen starting at x 1920, a pointer at
    // 2000 is at local x 80.
    const QPoint local = at - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull())
        return std::nullopt;
    const QColor c = pixel.pixelColor(0, 0);
    return MakeRgb(c.red(), c.green(), c.blue());
}

void ScreenColorPicker::PickWithPortal() {
#ifdef TOLBREK_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit Failed();
        return;
    }
    // The portal answers on a request object whose path follows from our
    // bus name and a token of our choosing; listen there before asking.
    const QString token = "tolbrek" + QString::number(QRandomGenerator::global()->generate());
    // The bus name ":1.42" becomes "1_42", the form the portal uses in request paths.
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    // Stops listening to the previous request, so a late answer to it is not taken for the new
    // one.
    if (!PendingRequest.isEmpty())
        bus.disconnect(PortalService, PendingRequest, "org.freedesktop.portal.Request", "Response", this,
                       SLOT(PortalResponse(uint, QVariantMap)));
    PendingRequest = QString(PortalPath) + "/request/" + sender + "/" + token;
    bus.connect(PortalService, PendingRequest, "org.freedesktop.portal.Request", "Response", this,
                SLOT(PortalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       "org.freedesktop.portal.Screenshot", "PickColor");
    call << QString() << QVariantMap{{"handle_token", token}};
    // Waits only for the portal to accept the request, not for the user's click.
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        emit Failed();
#else
    emit Failed();
#endif
}

void ScreenColorPicker::PortalResponse(uint response, const QVariantMap& results) {
#ifdef TOLBREK_HAVE_DBUS
    // Response 0 means success; other values, such as a cancelled pick, carry no colour.
    if (response != 0 || !results.contains("color")) {
        emit Failed();
        return;
    }
    const QDBusArgument arg = results.value("color").value<QDBusArgument>();
    double r = 0, g = 0, b = 0;
    arg.beginStructure();
    arg >> r >> g >> b;
    arg.endStructure();
    // Channels come as fractions from 0 to 1 and are rounded: 0.5 gives 128. The clamp holds
    // values outside that range to 0 or 255.
    auto channel = [](double v) { return std::clamp(static_cast<int>(v * 255.0 + 0.5), 0, 255); };
    emit Picked(MakeRgb(channel(r), channel(g), channel(b)));
#else
    Q_UNUSED(response);
    Q_UNUSED(results);
    emit Failed();
#endif
}
