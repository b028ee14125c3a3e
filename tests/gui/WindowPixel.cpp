// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the colour of one pixel of an X11 window as "R G B" (0 to 255 each), as the X server holds
// it on a display of 24 bits.
// Usage: window_pixel WINDOW-ID X Y

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        return 1;
    const auto window = static_cast<xcb_window_t>(std::stoul(argv[1]));
    const auto x = static_cast<std::int16_t>(std::stoi(argv[2]));
    const auto y = static_cast<std::int16_t>(std::stoi(argv[3]));
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u),
        nullptr);
    int status = 1;
    if (image != nullptr && xcb_get_image_data_length(image) >= 3) {
        // Z pixmap of depth 24: blue, green, red, in the server's byte order, little-endian here.
        const std::uint8_t* pixel = xcb_get_image_data(image);
        std::printf("%d %d %d\n", pixel[2], pixel[1], pixel[0]);
        status = 0;
    }
    std::free(image);
    xcb_disconnect(connection);
    return status;
}
