// SPDX-License-Identifier: MIT
// The floor of input to pixel on X: a bare xcb client with a white window that, while the
// first button is held, paints a square dot of the program's brush size where the pointer
// moves, with one server-side fill per move and nothing else (no toolkit, no image upload).
//
// usage: dot_floor [--dot PIXELS]

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    int dot = 22;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dot") == 0 && i + 1 < argc) {
            dot = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: dot_floor [--dot PIXELS]\n");
            return 2;
        }
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "dot_floor: cannot connect to the X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const uint32_t values[] = {screen->white_pixel,
                               XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                   XCB_EVENT_MASK_BUTTON_MOTION | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 640, 480, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t pen = xcb_generate_id(x);
    const uint32_t blue = 0x0000FF;
    xcb_create_gc(x, pen, window, XCB_GC_FOREGROUND, &blue);
    xcb_map_window(x, window);
    xcb_flush(x);

    bool held = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        switch (event->response_type & 0x7F) {
            case XCB_BUTTON_PRESS:
                held = held || reinterpret_cast<xcb_button_press_event_t*>(event)->detail == 1;
                break;
            case XCB_BUTTON_RELEASE:
                if (reinterpret_cast<xcb_button_release_event_t*>(event)->detail == 1) held = false;
                break;
            case XCB_MOTION_NOTIFY: {
                if (!held) break;
                auto* motion = reinterpret_cast<xcb_motion_notify_event_t*>(event);
                const xcb_rectangle_t square{int16_t(motion->event_x - dot / 2),
                                             int16_t(motion->event_y - dot / 2), uint16_t(dot),
                                             uint16_t(dot)};
                xcb_poly_fill_rectangle(x, window, pen, 1, &square);
                xcb_flush(x);
                break;
            }
            default:
                break;
        }
        std::free(event);
    }
    xcb_disconnect(x);
    return 0;
}
