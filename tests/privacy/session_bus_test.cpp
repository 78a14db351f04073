// SPDX-License-Identifier: GPL-3.0-or-later
// What the program takes of a bus address any client of the X display can
// announce: a socket of the user's own by its path that answers, and
// nothing else (no program to run, no network, no list, no launch).

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "app/session_bus.h"

namespace contabrio::testing {
namespace {

// Failures here are EXPECTs because ASSERT cannot be used in a function that returns a value. The
// caller owns the descriptor, and closing it leaves the socket's name in the folder. With the
// backlog of 8 the system completes a connection nobody accepts, which is how "silent" takes a
// caller and then says nothing.
int Listening(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and the copy stops one byte short of its end, so the path keeps
  // its terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  EXPECT_EQ(listen(fd, 8), 0);
  return fd;
}

// A folder with a bus that answers as a bus does ("bus"), a socket that
// takes connections and never answers ("silent"), a file, a link to the
// bus and, where the test may give it away, a socket of another user.
class AnnouncedAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/contabrio-bus-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir = folder;
    bus = Listening(dir + "/bus");
    silent = Listening(dir + "/silent");
    std::ofstream(dir + "/file") << "unix";
    ASSERT_EQ(symlink((dir + "/bus").c_str(), (dir + "/link").c_str()), 0);
    // Giving a file away takes root, so for other users theirs stays false and the test only logs
    // that this case was left out.
    if (geteuid() == 0)
      if (const passwd* nobody = getpwnam("nobody")) {
        close(Listening(dir + "/theirs"));
        theirs = chown((dir + "/theirs").c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
      }
    // Serves one client at a time: whatever its first bytes are, it gets the same answer and is
    // closed. Both sockets listen before this thread starts, so accept has something to wait on.
    server = std::thread([this] {
      while (!stop) {
        const int client = accept(bus, nullptr, nullptr);
        // A failed accept is the normal way out, once TearDown has shut the listening socket down.
        if (client < 0) break;
        char line[64];
        if (recv(client, line, sizeof line, 0) > 0) {
          // The terminating zero is not sent, and MSG_NOSIGNAL keeps a client that has already
          // hung up from ending the test with SIGPIPE.
          static constexpr char kAnswer[] = "REJECTED EXTERNAL ANONYMOUS\r\n";
          (void)!send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
        close(client);
      }
    });
  }
  // The order matters: the flag is set, the shutdown wakes a thread blocked in accept, and the
  // descriptor is closed only after the join, so the thread never uses a number that has been
  // closed or given out again.
  void TearDown() override {
    stop = true;
    shutdown(bus, SHUT_RDWR);
    server.join();
    close(bus);
    close(silent);
    for (const char* name : {"bus", "silent", "file", "link", "theirs"})
      unlink((dir + "/" + name).c_str());
    // Removes only an empty folder, so each name SetUp makes there has to be in the list above.
    rmdir(dir.c_str());
  }

  std::string dir;
  int bus = -1, silent = -1;
  bool theirs = false;
  // Written by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stop{false};
  std::thread server;
};

TEST_F(AnnouncedAddress, OnlyASocketOfTheUsersOwnThatAnswersIsTaken) {
  const std::string good = "unix:path=" + dir + "/bus";
  const std::string guid = "0123456789abcdef0123456789abcdef";
  // The taken address is written anew, path first and guid after, with escapes undone: "%2fb%75s"
  // reads "/bus". In the two NUL cases the length 26 counts the 25 characters of the tcp address
  // and its NUL, which a plain C string would lose.
  struct Case {
    const char* name;
    std::string announced;
    std::string taken;  // empty: no bus
  } cases[] = {
      {"the bus", good, good},
      {"the bus with its guid", good + ",guid=" + guid, good + ",guid=" + guid},
      {"the guid first", "unix:guid=" + guid + ",path=" + dir + "/bus", good + ",guid=" + guid},
      {"the path escaped", "unix:path=" + dir + "%2fb%75s", good},
      {"a program run", "unixexec:path=/usr/bin/touch,argv0=touch,argv1=" + dir + "/ran", ""},
      {"tcp", "tcp:host=127.0.0.1,port=1", ""},
      {"nonce-tcp", "nonce-tcp:host=127.0.0.1,port=1,noncefile=" + dir + "/file", ""},
      {"a launch", "autolaunch:", ""},
      {"launchd", "launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", ""},
      {"systemd", "systemd:", ""},
      {"a list ending in tcp", "unix:path=" + dir + "/missing;tcp:host=127.0.0.1,port=1", ""},
      {"the bus, then tcp", good + ";tcp:host=127.0.0.1,port=1", ""},
      {"tcp, NUL, the bus", std::string("tcp:host=127.0.0.1,port=1\0", 26) + good, ""},
      {"the bus, NUL, tcp", good + std::string("\0tcp:host=127.0.0.1,port=1", 26), ""},
      {"a NUL escaped in the path", good + "%00", ""},
      {"an abstract socket", "unix:abstract=" + dir + "/bus", ""},
      {"a folder to listen in", "unix:tmpdir=" + dir, ""},
      {"the runtime folder", "unix:runtime=yes", ""},
      {"the path twice", good + ",path=" + dir + "/silent", ""},
      {"an abstract socket too", good + ",abstract=x", ""},
      {"a key of no meaning", good + ",family=ipv4", ""},
      {"a bad guid", good + ",guid=zz", ""},
      {"an empty pair", good + ",", ""},
      {"no path", "unix:", ""},
      {"an empty path", "unix:path=", ""},
      {"a relative path", "unix:path=bus", ""},
      {"a bad escape", good + "%", ""},
      {"a byte to be escaped", "unix:path=" + dir + "/b s", ""},
      {"a missing socket", "unix:path=" + dir + "/missing", ""},
      {"a file", "unix:path=" + dir + "/file", ""},
      {"a link to the bus", "unix:path=" + dir + "/link", ""},
      {"a socket that never answers", "unix:path=" + dir + "/silent", ""},
      {"a path too long for a socket", "unix:path=/" + std::string(200, 'a') + "/" + dir, ""},
      {"capital scheme", "UNIX:path=" + dir + "/bus", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::UsableBus(c.announced, 300), c.taken) << c.name << ": " << c.announced;
  // An empty result alone would not show that nothing ran: had the unixexec case started touch,
  // this file would exist.
  EXPECT_NE(access((dir + "/ran").c_str(), F_OK), 0) << "a program was run";
  if (theirs)
    EXPECT_EQ(app::UsableBus("unix:path=" + dir + "/theirs", 300), "") << "another user's socket";
  else
    GTEST_LOG_(INFO) << "no socket of another user here (not run as root)";
}

}  // namespace
}  // namespace contabrio::testing
