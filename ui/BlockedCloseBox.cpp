/*
 * Picks the window manager's close request out of the raw X11 events and turns it into close() on
 * the window while a modal widget is up. HonourCloseBoxUnderDialogs makes the filter, on xcb only.
 * The filter looks up its two atoms once and compares client messages with them.
 */
#include "ui/BlockedCloseBox.hpp"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller frees an xcb reply; free() also takes the null of a failed request.
    std::free(reply);
    return atom;
}

class CloseBoxFilter final : public QObject, public QAbstractNativeEventFilter {
  public:
    CloseBoxFilter(QWidget& window, xcb_connection_t* connection)
        : QObject(&window),
          window_(&window),
          protocols_(Atom(connection, "WM_PROTOCOLS")),
          deleteWindow_(Atom(connection, "WM_DELETE_WINDOW")) {
        qApp->installNativeEventFilter(this);
    }
    ~CloseBoxFilter() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || window_ == nullptr) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, so it is masked off: 0xA1 becomes
        // 0x21, XCB_CLIENT_MESSAGE.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // Without a modal widget Qt handles the request itself. winId() comes last because it can
        // create a native window.
        if (client->type != protocols_ || client->data.data32[0] != deleteWindow_ ||
            QApplication::activeModalWidget() == nullptr || !window_->isVisible() ||
            client->window != xcb_window_t(window_->winId()))
            return false;
        // Qt would drop it; the close event itself goes straight to the window.
        window_->close();
        return true;
    }

  private:
    QPointer<QWidget> window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

}  // namespace

void HonourCloseBoxUnderDialogs(QWidget& window) {
    // Other platforms (offscreen among them) may answer for X11 too, without a connection of
    // their windows'.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // The window owns the filter as its QObject parent; the filter's destructor unregisters it.
    new CloseBoxFilter(window, x11->connection());
}
