// Starts a program as a desktop starts it, on the X display named by
// DISPLAY, and watches the screen: writes "<milliseconds> <peak resident
// memory in KiB>", the time from the start of the process to the first
// frame of one of its windows that is not blank (not one plain colour) on
// the screen, and the process's peak resident memory half a second later,
// when its start is over; then ends the program.
//
//   bench_desktop_start PROGRAM [ARGUMENT...]
//
// The screen is watched through the X DAMAGE extension on the root window,
// which reports what is drawn in any window, and every window mapped on it
// is read back when something was drawn.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long long peakResidentKiB(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE *status = std::fopen(path, "r");
    if (!status)
        return -1;
    long long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::atoll(line + 6);
    std::fclose(status);
    return kib;
}

template<typename T>
struct Reply
{
    T *p;
    explicit Reply(T *reply) : p(reply) {}
    ~Reply() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Whether the window shows more than one colour: something of its own
// drawn, not the plain background it was mapped with.
bool showsSomething(xcb_connection_t *x, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return false;
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image.p);
    const int length = xcb_get_image_data_length(image.p);
    if (image->depth < 24 || length < 8)
        return false;
    uint32_t first = 0;
    std::memcpy(&first, data, 4);
    first &= 0xFFFFFF;
    for (int at = 4; at + 4 <= length; at += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, data + at, 4);
        if ((pixel & 0xFFFFFF) != first)
            return true;
    }
    return false;
}

void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X display has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_damage_damage_t watch = xcb_generate_id(x);
    xcb_damage_create(x, watch, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Everything above is in force before the program starts.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = nowMs();
    if (posix_spawn(&pid, argv[1], &files, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    posix_spawn_file_actions_destroy(&files);

    std::set<xcb_window_t> mapped;
    double painted = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (painted < 0) {
        if (nowMs() - start > 30000 || xcb_connection_has_error(x) || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "no frame from %s\n", argv[1]);
            endProgram(pid);
            return 1;
        }
        poll(&fd, 1, 50);
        // Every event waiting, then one look at the windows when anything
        // was drawn: the frame is complete at the last of its pieces.
        double drawnAt = -1;
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect)
                    mapped.insert(map->window);
            } else if (type == XCB_UNMAP_NOTIFY) {
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window);
            } else if (type == XCB_DESTROY_NOTIFY) {
                mapped.erase(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                drawnAt = nowMs();
            }
            std::free(event);
        }
        if (drawnAt < 0)
            continue;
        for (xcb_window_t window : mapped) {
            if (showsSomething(x, window)) {
                painted = drawnAt - start;
                break;
            }
        }
    }
    usleep(500000);
    const long long kib = peakResidentKiB(pid);
    endProgram(pid);
    xcb_disconnect(x);
    std::printf("%.3f %lld\n", painted, kib);
    return 0;
}
