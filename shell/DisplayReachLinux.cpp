// SPDX-License-Identifier: MIT
// Whether the X server or the Wayland compositor can be reached, before the toolkit tries.
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <QtGlobal>
#include <optional>

#include "shell/DisplayConnection.h"

namespace {

// The value of the toolkit's option `name` (-name VALUE or --name VALUE; the last one given
// counts, as the toolkit reads them), or nothing.
std::optional<QString> OptionValue(const QStringList& arguments, const QString& name) {
    std::optional<QString> value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1Char('-') + name || arguments[i] == QLatin1String("--") + name)
            value = arguments[++i];
    }
    return value;
}

// The platforms the toolkit tries in turn, as it chooses them: the -platform option, else
// QT_QPA_PLATFORM, else the session's kind (XDG_SESSION_TYPE) before X11, its default here.
QStringList Platforms(const QStringList& arguments) {
    if (const std::optional<QString> platform = OptionValue(arguments, QStringLiteral("platform")))
        return platform->split(QLatin1Char(';'));
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty()) return named.split(QLatin1Char(';'));
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    return {QStringLiteral("xcb")};
}

}  // namespace

QStringList UnreachableDisplays(const QStringList& arguments) {
    QStringList tried;
    for (const QString& entry : Platforms(arguments)) {
        // A platform's options follow its name after a colon (wayland:option).
        const QString platform = entry.section(QLatin1Char(':'), 0, 0);
        if (platform == QLatin1String("xcb")) {
            const QString name = OptionValue(arguments, QStringLiteral("display"))
                                     .value_or(qEnvironmentVariable("DISPLAY"));
            if (name.isEmpty()) {
                tried << QString();
                continue;
            }
            xcb_connection_t* connection = xcb_connect(name.toLocal8Bit().constData(), nullptr);
            const bool opened = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            if (opened) return {};
            tried << name;
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
            if (name.isEmpty()) name = QStringLiteral("wayland-0");
            // A relative name is in XDG_RUNTIME_DIR; without it the library would only complain.
            const bool placed = name.startsWith(QLatin1Char('/')) ||
                                qEnvironmentVariableIsSet("WAYLAND_SOCKET") ||
                                !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
            if (wl_display* display = placed ? wl_display_connect(nullptr) : nullptr) {
                wl_display_disconnect(display);
                return {};
            }
            tried << name;
        } else {
            return {};
        }
    }
    return tried;
}
