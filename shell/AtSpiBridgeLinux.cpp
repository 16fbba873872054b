// SPDX-License-Identifier: MIT
#include "shell/AtSpiBridge.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(AtSpi, "kraska.atspi", QtWarningMsg)

// Qt's AT-SPI bridge serves every accessible object at paths under this one on its connection
// to the accessibility bus.
const QString AccessiblePaths = QStringLiteral("/org/a11y/atspi/accessible");
const QString ImageBus = QStringLiteral("org.a11y.atspi.Image");
const QString SelectionBus = QStringLiteral("org.a11y.atspi.Selection");

// Stands in front of Qt's bridge on the accessibility bus and answers what it leaves out: the
// Image and Selection interfaces of the objects that have them, and their names among each
// object's interfaces. Everything else goes on to the bridge.
class TBridgeExtension : public QDBusVirtualObject {
public:
    TBridgeExtension(QDBusVirtualObject* bridge) : bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QAccessibleInterface* target = InterfaceAt(message.path());
        if (!target || !target->isValid()) return bridge_->handleMessage(message, connection);
        // Pictures only: Qt's labels, too, have an image interface.
        QAccessibleImageInterface* image =
            target->role() == QAccessible::Graphic ? target->imageInterface() : nullptr;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        auto* selection = dynamic_cast<TAccessibleSelection*>(target);
#else
        void* selection = nullptr;  // Qt serves Selection itself
#endif
        if (!image && !selection) return bridge_->handleMessage(message, connection);

        const QVariantList arguments = message.arguments();
        QString interface = message.interface(), member = message.member();
        if (interface == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get") && arguments.size() == 2) {
            interface = arguments[0].toString();
            member = arguments[1].toString();
        }
        const int index = arguments.value(0).toInt();
        QVariantList reply;  // the reply's arguments
        if (interface == QLatin1String("org.a11y.atspi.Accessible") &&
            member == QLatin1String("GetInterfaces")) {
            // What the bridge itself serves for the object, as it describes it, and ours.
            QStringList names = BridgeInterfaces(message.path());
            names << (image ? ImageBus : SelectionBus);
            reply = {names};
        } else if (image && interface == ImageBus) {
            const QRect extents = QRect(image->imagePosition(), image->imageSize())
                                      .translated(-Origin(*target, index));
            if (member == QLatin1String("ImageDescription"))
                reply = {QVariant::fromValue(QDBusVariant(image->imageDescription()))};
            else if (member == QLatin1String("ImageLocale"))
                reply = {QVariant::fromValue(QDBusVariant(QLocale().name()))};
            else if (member == QLatin1String("GetImageExtents"))
                reply = {Structure({extents.x(), extents.y(), extents.width(), extents.height()})};
            else if (member == QLatin1String("GetImagePosition"))
                reply = {extents.x(), extents.y()};
            else if (member == QLatin1String("GetImageSize"))
                reply = {extents.width(), extents.height()};
        }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        else if (selection && interface == SelectionBus) {
            const int selected = selection->SelectedChild();
            if (member == QLatin1String("NSelectedChildren"))
                reply = {QVariant::fromValue(QDBusVariant(selected < 0 ? 0 : 1))};
            else if (member == QLatin1String("GetSelectedChild"))
                reply = {Reference(
                    connection, index == 0 && selected >= 0 ? selection->Item(selected) : nullptr)};
            else if (member == QLatin1String("SelectChild"))
                reply = {selection->SelectChild(index)};
            else if (member == QLatin1String("IsChildSelected"))
                reply = {selected >= 0 && index == selected};
            else if (member == QLatin1String("DeselectSelectedChild") ||
                     member == QLatin1String("DeselectChild") ||
                     member == QLatin1String("ClearSelection") ||
                     member == QLatin1String("SelectAll"))
                reply = {false};  // one entry is always chosen
        }
#endif
        if (reply.isEmpty()) return bridge_->handleMessage(message, connection);
        connection.send(message.createReply(reply));
        return true;
    }

private:
    // The AT-SPI interfaces the bridge serves at `path`: those it serves for every object of
    // the window, and whatever more its own description of the object names (Text, Value and the
    // like), without the bus's standard ones.
    QStringList BridgeInterfaces(const QString& path) const {
        static const QRegularExpression named(QStringLiteral("<interface name=\"([^\"]+)\""));
        QStringList names = {QStringLiteral("org.a11y.atspi.Accessible"),
                             QStringLiteral("org.a11y.atspi.Component"),
                             QStringLiteral("org.a11y.atspi.Action")};
        for (const QRegularExpressionMatch& match : named.globalMatch(bridge_->introspect(path))) {
            const QString name = match.captured(1);
            if (!name.startsWith(QLatin1String("org.freedesktop.DBus.")) && !names.contains(name))
                names << name;
        }
        return names;
    }

    static QAccessibleInterface* InterfaceAt(const QString& path) {
        if (!path.startsWith(AccessiblePaths + QLatin1Char('/'))) return nullptr;
        bool number = false;
        const uint id = path.mid(AccessiblePaths.size() + 1).toUInt(&number);
        return number ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // Where AT-SPI's coordinate type puts 0, 0 on the screen: at its top-left corner (0), at the
    // window's (1) or at the parent's (2).
    static QPoint Origin(QAccessibleInterface& object, int coordinates) {
        if (coordinates == 1 && object.window()) {
            // The top level's: a control with a window of its own has its place in its parent.
            const QWindow* window = object.window();
            while (window->parent()) window = window->parent();
            return window->geometry().topLeft();
        }
        if (coordinates == 2 && object.parent()) return object.parent()->rect().topLeft();
        return {};
    }

    static QVariant Structure(std::initializer_list<int> values) {
        QDBusArgument structure;
        structure.beginStructure();
        for (int value : values) structure << value;
        structure.endStructure();
        return QVariant::fromValue(structure);
    }

    // An object on the bus as AT-SPI names it: its connection and path; a null path for none.
    static QVariant Reference(const QDBusConnection& connection, QAccessibleInterface* object) {
        QDBusArgument reference;
        reference.beginStructure();
        reference << connection.baseService()
                  << QDBusObjectPath(object ? AccessiblePaths + QLatin1Char('/') +
                                                  QString::number(QAccessible::uniqueId(object))
                                            : QStringLiteral("/org/a11y/atspi/null"));
        reference.endStructure();
        return QVariant::fromValue(reference);
    }

    QDBusVirtualObject* bridge_;
};

// How the bridge stands on the bus: not there yet, found and extended, or there but not to be
// extended.
enum class TBridgeState { Missing, Extended, Foreign };

// Puts the extension in front of the bridge, once the bridge has connected to the bus.
TBridgeState ExtendBridge() {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) return TBridgeState::Missing;
    QObject* registered = bus.objectRegisteredAt(AccessiblePaths);
    if (!registered) return TBridgeState::Missing;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge) return TBridgeState::Foreign;
    if (dynamic_cast<TBridgeExtension*>(bridge)) return TBridgeState::Extended;
    static std::vector<std::unique_ptr<TBridgeExtension>> extensions;
    extensions.push_back(std::make_unique<TBridgeExtension>(bridge));
    bus.unregisterObject(AccessiblePaths);
    if (!bus.registerVirtualObject(AccessiblePaths, extensions.back().get(),
                                   QDBusConnection::SubPath)) {
        // Put the bridge back where it was.
        bus.registerVirtualObject(AccessiblePaths, bridge, QDBusConnection::SubPath);
        return TBridgeState::Foreign;
    }
    qCDebug(AtSpi) << "extended Qt's AT-SPI bridge at" << AccessiblePaths;
    return TBridgeState::Extended;
}

// Tries again for a few seconds: the bridge connects to the bus on its own time after it says
// it is active. Then, once in the program's life, says what is missing.
void ExtendBridgeSoon(int triesLeft) {
    const TBridgeState state = ExtendBridge();
    if (state == TBridgeState::Extended) return;
    if (state == TBridgeState::Missing && triesLeft > 0) {
        QTimer::singleShot(50, [triesLeft] { ExtendBridgeSoon(triesLeft - 1); });
        return;
    }
    static bool warned = false;
    if (warned) return;
    warned = true;
    qCWarning(AtSpi) << (state == TBridgeState::Missing
                             ? "Qt's AT-SPI bridge was not found on the accessibility bus"
                             : "Qt's AT-SPI bridge cannot be extended on the accessibility bus")
                     << "with this Qt" << qVersion()
                     << "- screen readers get no image descriptions and no colour-list selection";
}

// The bridge registers itself on the bus after it tells that it is active.
class TBridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) QTimer::singleShot(0, [] { ExtendBridgeSoon(100); });
    }
};

// Where the desktop keeps its accessibility switch, on the session bus: "IsEnabled" (turned on by
// the desktop's settings, and by Orca as it starts) and "ScreenReaderEnabled".
const QString StatusService = QStringLiteral("org.a11y.Bus");
const QString StatusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Qt's bridge puts itself on its connection at this path as it comes on the bus.
const QString BridgeObjectPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// Whether the program follows the desktop's switch itself: not where the user asked for
// accessibility always on.
bool FollowsDesktopSwitch = false;

// Qt 6.4's bridge reads the switch once, as the session bus's accessibility service appears,
// and never again. Connected from the start, the bridge is here switched on and off with the
// desktop's switch: on, it tells screen readers what happens; off, it sends nothing.
class TDesktopSwitch : public QObject {
    Q_OBJECT

public:
    TDesktopSwitch() {
        QDBusConnection session = QDBusConnection::sessionBus();
        session.connect(StatusService, StatusPath, PropertiesInterface,
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
        auto* appearing = new QDBusServiceWatcher(StatusService, session,
                                                  QDBusServiceWatcher::WatchForRegistration, this);
        connect(appearing, &QDBusServiceWatcher::serviceRegistered, this, &TDesktopSwitch::Ask);
        retry_.setInterval(50);
        connect(&retry_, &QTimer::timeout, this, &TDesktopSwitch::Apply);
        Ask();
    }

private slots:
    void PropertiesChanged(const QString& interface, const QVariantMap&, const QStringList&) {
        if (interface == StatusInterface) Ask();
    }

private:
    void Ask() {
        QDBusMessage get = QDBusMessage::createMethodCall(
            StatusService, StatusPath, PropertiesInterface, QStringLiteral("GetAll"));
        get << StatusInterface;
        auto* call =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* call) {
                    call->deleteLater();
                    const QDBusPendingReply<QVariantMap> reply = *call;
                    if (reply.isError()) return;
                    const QVariantMap status = reply.value();
                    on_ = status.value(QStringLiteral("IsEnabled")).toBool() ||
                          status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
                    triesLeft_ = 200;
                    Apply();
                });
    }

    // The bridge comes on the bus on its own time after start-up: until then, tries again.
    void Apply() {
        QObject* bridge =
            QDBusConnection(QStringLiteral("a11y")).objectRegisteredAt(BridgeObjectPath);
        if (!bridge) {
            if (--triesLeft_ > 0) {
                retry_.start();
            } else {
                retry_.stop();
                Warn("was not found on the accessibility bus");
            }
            return;
        }
        retry_.stop();
        if (QAccessible::isActive() == on_) return;
        qCDebug(AtSpi) << "the desktop turned accessibility" << (on_ ? "on" : "off");
        if (!QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, on_)))
            Warn("cannot be switched on and off");
    }

    static void Warn(const char* what) {
        static bool warned = false;
        if (warned) return;
        warned = true;
        qCWarning(AtSpi) << "Qt's AT-SPI bridge" << what << "with this Qt" << qVersion()
                         << "- a screen reader started later may hear nothing";
    }

    bool on_ = false;
    int triesLeft_ = 0;
    QTimer retry_;
};

// An accessible object's path on the bus, as the bridge serves it.
QString PathOf(QAccessibleInterface* object) {
    return AccessiblePaths + QLatin1Char('/') + QString::number(QAccessible::uniqueId(object));
}

// A change of `state` of the object at `path`, as AT-SPI tells it.
void SendStateChanged(const QDBusConnection& bus, const QString& path, const char* state, bool on) {
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QString::fromLatin1(state) << int(on) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariantMap();
    bus.send(signal);
}

}  // namespace

void PrepareAtSpiBridge() {
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return;
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    FollowsDesktopSwitch = true;
}

void AnnounceShown(QAccessibleInterface* notification) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!notification || !bus.isConnected() || !QAccessible::isActive()) return;
    SendStateChanged(bus, PathOf(notification), "showing", true);
}

void AnnounceExpanded(QAccessibleInterface* object, bool expanded) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!object || !bus.isConnected() || !QAccessible::isActive()) return;
    for (const auto& [state, on] :
         {std::pair{"expanded", expanded}, std::pair{"collapsed", !expanded}})
        SendStateChanged(bus, PathOf(object), state, on);
}

void ExtendAtSpiBridge() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    static TBridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive()) watch.accessibilityActiveChanged(true);
    if (FollowsDesktopSwitch && QDBusConnection::sessionBus().isConnected())
        new TDesktopSwitch;  // for the program's whole run
}

#include "AtSpiBridgeLinux.moc"
