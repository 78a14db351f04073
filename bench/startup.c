// SPDX-License-Identifier: GPL-3.0-or-later
/* One measured start-up of an X11 program: starts the command, waits for
 * its main window to become viewable and for its first painted frame, lets
 * it settle, reads its memory and CPU time, and ends it. Prints one line of
 * JSON:
 *
 *   {"pid": P, "startup_ms": T, "paint_ms": T, "rss_kb": K, "pss_kb": K,
 *    "hwm_kb": K, "cpu_ms": T, "threads": N, "dlls": N}
 *
 *   startup [--settle MS] [--timeout MS] [--no-paint] -- COMMAND [ARG...]
 *
 * startup_ms is the time from just before the command is started to the
 * moment the X server reports its window viewable: a top-level window
 * larger than 1 x 1, not override-redirect, whose _NET_WM_PID names the
 * started process, mapped with all its ancestors (the window manager's
 * frame too). paint_ms is the time to the first moment that window's pixels
 * are not all one colour, looked at whenever the server reports damage to
 * it (the DAMAGE extension), so the measurement asks the server nothing
 * while the program draws. The memory figures are those of /proc after
 * --settle milliseconds (default 1000) past the paint: resident and
 * proportional set size (shared pages split among their sharers) and peak
 * resident size. cpu_ms is the process's CPU time up to then, threads its
 * threads then, and dlls the files it has mapped whose names end in .dll
 * (a Windows program under Wine; 0 for a Linux one).
 *
 * bench/startup.py runs this on an X server of its own; DISPLAY names it. */

#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Windows come and go while we look at them: a request about one that has
 * gone fails, and that failure is no error of ours. */
static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static long window_pid(Display* d, Window w, Atom net_wm_pid) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = (long)*(unsigned long*)data;
  if (data) XFree(data);
  return pid;
}

static int is_main_window(Display* d, Window w, Atom net_wm_pid, pid_t pid) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 0;
  return a.map_state == IsViewable && !a.override_redirect && a.width > 1 && a.height > 1 &&
         window_pid(d, w, net_wm_pid) == pid;
}

/* Whether any pixel of the window differs from its first. */
static int painted(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 0;
  XImage* image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  int differs = 0;
  const unsigned long first = XGetPixel(image, 0, 0);
  if (image->bits_per_pixel == 32) {
    const uint32_t mask = 0x00ffffffu, ref = (uint32_t)first & mask;
    for (int y = 0; y < image->height && !differs; ++y) {
      const uint32_t* row = (const uint32_t*)(image->data + (size_t)y * image->bytes_per_line);
      for (int x = 0; x < image->width; ++x)
        if ((row[x] & mask) != ref) {
          differs = 1;
          break;
        }
    }
  } else {
    for (int y = 0; y < image->height && !differs; ++y)
      for (int x = 0; x < image->width; ++x)
        if (XGetPixel(image, x, y) != first) {
          differs = 1;
          break;
        }
  }
  XDestroyImage(image);
  return differs;
}

/* A field of a /proc file such as "Pss:  1234 kB", in kB; -1 when absent. */
static long proc_kb(pid_t pid, const char* file, const char* field) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long value = -1;
  const size_t n = strlen(field);
  while (fgets(line, sizeof line, f))
    if (strncmp(line, field, n) == 0 && line[n] == ':') {
      value = strtol(line + n + 1, NULL, 10);
      break;
    }
  fclose(f);
  return value;
}

/* Distinct files mapped by the process whose names end in .dll. */
static long mapped_dlls(pid_t pid) {
  char path[64], line[4096], last[4096] = "";
  snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long count = 0;
  while (fgets(line, sizeof line, f)) {
    char* name = strchr(line, '/');
    if (!name) continue;
    name[strcspn(name, "\n")] = 0;
    const size_t n = strlen(name);
    /* A file's mappings follow each other in the list. */
    if (n > 4 && strcasecmp(name + n - 4, ".dll") == 0 && strcmp(name, last) != 0) {
      ++count;
      snprintf(last, sizeof last, "%s", name);
    }
  }
  fclose(f);
  return count;
}

static double cpu_ms(pid_t pid) {
  clockid_t clock;
  struct timespec ts;
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) return -1;
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void end_process(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

static void usage(void) {
  fprintf(stderr, "usage: startup [--settle MS] [--timeout MS] [--no-paint] -- COMMAND [ARG...]\n");
  exit(2);
}

int main(int argc, char** argv) {
  int settle = 1000, timeout = 10000, want_paint = 1, i = 1;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    } else if (strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
      settle = atoi(argv[++i]);
    } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeout = atoi(argv[++i]);
    } else if (strcmp(argv[i], "--no-paint") == 0) {
      want_paint = 0;
    } else {
      usage();
    }
  }
  if (i >= argc) usage();

  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "startup: cannot open the display %s\n", getenv("DISPLAY"));
    return 5;
  }
  XSetErrorHandler(ignore_errors);
  int damage_event, damage_error;
  if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
    fprintf(stderr, "startup: the X server has no DAMAGE extension\n");
    return 5;
  }
  const Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  pid_t pid;
  const double t0 = now_ms();
  /* In a process group of its own, so that ending it ends whatever it
   * started too. */
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  if (posix_spawnp(&pid, argv[i], NULL, &attr, argv + i, environ) != 0) {
    fprintf(stderr, "startup: cannot start %s: %s\n", argv[i], strerror(errno));
    return 2;
  }

  /* Top-level windows made since the start; the program's is among them. */
  Window candidates[256];
  int ncandidates = 0;
  Window window = 0;
  Damage damage = 0;
  double t_map = -1, t_paint = -1;
  const int fd = ConnectionNumber(d);
  int status = 0;

  while (t_map < 0 || (want_paint && t_paint < 0)) {
    const double left = t0 + timeout - now_ms();
    if (left <= 0) {
      status = 3;
      break;
    }
    if (!XPending(d)) {
      /* Only once the events it sent before are read: a program may die
       * just after showing its window. */
      if (waitpid(pid, NULL, WNOHANG) == pid) {
        fprintf(stderr, "startup: %s ended before showing its %s\n", argv[i],
                t_map < 0 ? "window" : "first frame");
        kill(-pid, SIGKILL);
        XCloseDisplay(d);
        return 4;
      }
      /* Woken at least every 50 ms to notice a program that died. */
      struct pollfd p = {fd, POLLIN, 0};
      poll(&p, 1, left < 50 ? (int)left + 1 : 50);
      if (!XPending(d)) continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    const double t = now_ms();
    if (e.type == CreateNotify && e.xcreatewindow.parent == root && ncandidates < 256) {
      const Window w = e.xcreatewindow.window;
      candidates[ncandidates++] = w;
      XSelectInput(d, w, StructureNotifyMask | PropertyChangeMask);
    }
    if (t_map < 0 && (e.type == CreateNotify || e.type == MapNotify || e.type == PropertyNotify ||
                      e.type == ReparentNotify)) {
      for (int c = 0; c < ncandidates; ++c)
        if (is_main_window(d, candidates[c], net_wm_pid, pid)) {
          window = candidates[c];
          t_map = t;
          if (want_paint) {
            damage = XDamageCreate(d, window, XDamageReportNonEmpty);
            if (painted(d, window)) t_paint = now_ms();
          }
          break;
        }
    }
    if (damage && e.type == damage_event + XDamageNotify) {
      XDamageSubtract(d, damage, None, None);
      if (t_paint < 0 && painted(d, window)) t_paint = now_ms();
    }
  }
  if (damage) XDamageDestroy(d, damage);
  XCloseDisplay(d);

  if (status == 0) usleep((useconds_t)settle * 1000);
  const long rss = proc_kb(pid, "smaps_rollup", "Rss");
  const long pss = proc_kb(pid, "smaps_rollup", "Pss");
  const long hwm = proc_kb(pid, "status", "VmHWM");
  const double cpu = cpu_ms(pid);
  const long threads = proc_kb(pid, "status", "Threads");
  const long dlls = mapped_dlls(pid);
  end_process(pid);
  if (status != 0) {
    fprintf(stderr, "startup: %s showed no %s within %d ms\n", argv[i],
            t_map < 0 ? "window" : "painted frame", timeout);
    return status;
  }
  printf(
      "{\"pid\": %d, \"startup_ms\": %.3f, \"paint_ms\": %.3f, \"rss_kb\": %ld, "
      "\"pss_kb\": %ld, \"hwm_kb\": %ld, \"cpu_ms\": %.3f, \"threads\": %ld, \"dlls\": %ld}\n",
      (int)pid, t_map - t0, want_paint ? t_paint - t0 : -1.0, rss, pss, hwm, cpu, threads, dlls);
  return 0;
}
