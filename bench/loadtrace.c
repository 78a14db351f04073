// SPDX-License-Identifier: GPL-3.0-or-later
/* A preload library for the start-up benchmark, never linked into the
 * program: it notes, with a time stamp, the moments the benchmark cannot
 * see from outside.
 *
 *   window W H id   an X window created (xcb_create_window)
 *   map id          an X window mapped
 *   frame id W H    pixels pushed to a window (xcb_shm_put_image or
 *                   xcb_put_image): the program has painted a frame
 *   png W H         a PNG picture decoded
 *   font PATH       a font file opened by FreeType
 *
 * Times are milliseconds since LOADTRACE_T0_NS (nanoseconds of the real-time
 * clock, taken by the caller just before the exec), else since this library
 * was loaded. Lines go to the file named by LOADTRACE_FILE (opened for
 * appending; a "%p" in the name becomes the process id), else to standard
 * error. Only the harness sets these; the
 * program reads no environment. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int trace_fd = 2;
static int64_t t0_ns;

static int64_t now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

__attribute__((constructor)) static void loadtrace_init(void) {
  const char* t0 = getenv("LOADTRACE_T0_NS");
  t0_ns = t0 ? strtoll(t0, NULL, 10) : now_ns();
  const char* file = getenv("LOADTRACE_FILE");
  if (file) {
    char path[4096];
    const char* mark = strstr(file, "%p");
    if (mark)
      snprintf(path, sizeof path, "%.*s%d%s", (int)(mark - file), file, (int)getpid(), mark + 2);
    else
      snprintf(path, sizeof path, "%s", file);
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) trace_fd = fd;
  }
}

static void note(const char* format, ...) {
  char line[1024];
  int n = snprintf(line, sizeof line, "%.3f ", (now_ns() - t0_ns) / 1e6);
  va_list args;
  va_start(args, format);
  n += vsnprintf(line + n, sizeof line - n - 1, format, args);
  va_end(args);
  if (n > (int)sizeof line - 2) n = sizeof line - 2;
  line[n++] = '\n';
  /* One write per line: lines from different moments never interleave. */
  ssize_t written = write(trace_fd, line, n);
  (void)written;
}

/* The library's own definition of a function: the next one after ours, or,
 * for a library Qt opened itself and so out of the global scope (libxcb-shm
 * of the xcb plugin), the one in that library. (POSIX's way of turning
 * dlsym's object pointer into a function pointer.) */
static void* library_function(const char* name, const char* library) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f && library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) f = dlsym(handle, name);
  }
  return f;
}
#define REAL_IN(name, library)   \
  static __typeof__(name)* real; \
  if (!real) *(void**)(&real) = library_function(#name, library)
#define REAL(name) REAL_IN(name, NULL)

/* ---- X windows and frames (libxcb, libxcb-shm) */

typedef struct {
  unsigned int sequence;
} xcb_void_cookie_t;
typedef void xcb_connection_t;

xcb_void_cookie_t xcb_create_window(xcb_connection_t* c, uint8_t depth, uint32_t wid,
                                    uint32_t parent, int16_t x, int16_t y, uint16_t width,
                                    uint16_t height, uint16_t border, uint16_t klass,
                                    uint32_t visual, uint32_t mask, const void* values);
xcb_void_cookie_t xcb_create_window(xcb_connection_t* c, uint8_t depth, uint32_t wid,
                                    uint32_t parent, int16_t x, int16_t y, uint16_t width,
                                    uint16_t height, uint16_t border, uint16_t klass,
                                    uint32_t visual, uint32_t mask, const void* values) {
  REAL(xcb_create_window);
  note("window %u %u 0x%x", width, height, wid);
  return real(c, depth, wid, parent, x, y, width, height, border, klass, visual, mask, values);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, uint32_t window);
xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, uint32_t window) {
  REAL(xcb_map_window);
  note("map 0x%x", window);
  return real(c, window);
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, uint32_t drawable, uint32_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset);
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, uint32_t drawable, uint32_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset) {
  REAL_IN(xcb_shm_put_image, "libxcb-shm.so.0");
  note("frame 0x%x %u %u", drawable, src_width, src_height);
  return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
              dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, uint32_t drawable, uint32_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y,
                                uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data);
xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, uint32_t drawable, uint32_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y,
                                uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
  REAL(xcb_put_image);
  note("frame 0x%x %u %u", drawable, width, height);
  return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
              data);
}

/* ---- Pictures (libpng) */

typedef void* png_structp;
typedef void* png_infop;
typedef uint32_t png_uint_32;

png_uint_32 png_get_IHDR(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height,
                         int* bit_depth, int* color_type, int* interlace, int* compression,
                         int* filter);

/* Once per decoded picture; the size comes from the header just read. */
void png_read_info(png_structp png, png_infop info);
void png_read_info(png_structp png, png_infop info) {
  REAL(png_read_info);
  real(png, info);
  static __typeof__(png_get_IHDR)* header;
  if (!header) *(void**)(&header) = dlsym(RTLD_NEXT, "png_get_IHDR");
  png_uint_32 width = 0, height = 0;
  int depth, type;
  if (header && header(png, info, &width, &height, &depth, &type, NULL, NULL, NULL))
    note("png %u %u", width, height);
  else
    note("png ? ?");
}

/* ---- Fonts (FreeType) */

typedef void* FT_Library;
typedef void* FT_Face;

int FT_New_Face(FT_Library library, const char* path, long index, FT_Face* face);
int FT_New_Face(FT_Library library, const char* path, long index, FT_Face* face) {
  REAL(FT_New_Face);
  note("font %s", path ? path : "?");
  return real(library, path, index, face);
}

int FT_New_Memory_Face(FT_Library library, const unsigned char* data, long size, long index,
                       FT_Face* face);
int FT_New_Memory_Face(FT_Library library, const unsigned char* data, long size, long index,
                       FT_Face* face) {
  REAL(FT_New_Memory_Face);
  note("font memory:%ld", size);
  return real(library, data, size, index, face);
}
