// SPDX-License-Identifier: MIT
// Wayland: the compositor hands every keyboard a client binds its keyboard map (an xkb keymap,
// through a file descriptor) and then the state of its modifiers and groups, and again whenever
// either changes. The toolkit's keyboard is its own; the program binds a second one on the
// toolkit's connection, so that the compositor counts it as the same client and tells it the
// same focus, map and group, with its events on a queue of the program's own.
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "shell/PhysicalKeysXkb.h"

namespace {

class TWaylandKeyboard {
public:
    explicit TWaylandKeyboard(wl_display* display)
        : display_(display), queue_(wl_display_create_queue(display)) {
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
        registry_ = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry_, &RegistryListener, this);
        // The seat, then its keyboard, then the keyboard's map and state.
        for (int i = 0; i < 3; ++i) wl_display_roundtrip_queue(display_, queue_);
    }
    TWaylandKeyboard(const TWaylandKeyboard&) = delete;
    TWaylandKeyboard& operator=(const TWaylandKeyboard&) = delete;
    // Lives as long as the program: the toolkit's connection may be gone at exit.

    // The letters under the map and group as the compositor last told them, with every event
    // the toolkit has read so far (the key being handled among them) taken into account.
    TLayoutLetters LettersFor(std::uint32_t key) {
        wl_display_dispatch_queue_pending(display_, queue_);
        if (!keymap_ || !state_) return {};
        return LayoutLettersOf(keymap_.get(), state_.get(), key);
    }

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<TWaylandKeyboard*>(data);
        if (self->seat_ || std::string_view(interface) != wl_seat_interface.name) return;
        self->seat_ = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
        wl_seat_add_listener(self->seat_, &SeatListener, self);
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

    static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
        auto* self = static_cast<TWaylandKeyboard*>(data);
        if (self->keyboard_ || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) return;
        self->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->keyboard_, &KeyboardListener, self);
    }
    static void SeatName(void*, wl_seat*, const char*) {}

    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size) {
        auto* self = static_cast<TWaylandKeyboard*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                // The map is a string with its terminating zero inside `size`.
                TXkbKeymap keymap(xkb_keymap_new_from_buffer(
                    self->context_.get(), static_cast<const char*>(text),
                    strnlen(static_cast<const char*>(text), size), XKB_KEYMAP_FORMAT_TEXT_V1,
                    XKB_KEYMAP_COMPILE_NO_FLAGS));
                munmap(text, size);
                if (keymap) {
                    self->state_.reset(xkb_state_new(keymap.get()));
                    self->keymap_ = std::move(keymap);
                }
            }
        }
        close(fd);
    }
    static void Enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void Leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void Key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {}
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
        auto* self = static_cast<TWaylandKeyboard*>(data);
        if (self->state_)
            xkb_state_update_mask(self->state_.get(), depressed, latched, locked, 0, 0, group);
    }
    static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    static constexpr wl_registry_listener RegistryListener = {Global, GlobalRemove};
    static constexpr wl_seat_listener SeatListener = {Capabilities, SeatName};
    static constexpr wl_keyboard_listener KeyboardListener = {Keymap, Enter,     Leave,
                                                              Key,    Modifiers, RepeatInfo};

    wl_display* display_;
    wl_event_queue* queue_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    TXkbContext context_{xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)};
    TXkbKeymap keymap_;
    TXkbState state_;
};

}  // namespace

TLayoutLetters WaylandLayoutLettersFor(std::uint32_t nativeScanCode) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("wl_display")))
                           : nullptr;
    if (!display) return {};
    // Made at the first key asked about, and kept: the compositor tells it each change of map or
    // group as it happens.
    static TWaylandKeyboard* const keyboard = new TWaylandKeyboard(display);
    return keyboard->LettersFor(nativeScanCode);
}
