# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop of the test's own on which a screen reader listens to the program.

An X server (Xvfb, on a free display), a window manager, a session bus with
the accessibility bus, speech-dispatcher with one output module that writes
each utterance to a file instead of playing it, and Orca at its default
settings in a fresh home, all in locales built into the work folder. Nothing
of the user's (home, runtime folder, buses, speech server) is touched.
"""

import os
import pathlib
import shutil
import signal
import subprocess
import time

LOCALES = {"it_IT.UTF-8": "it_IT", "en_US.UTF-8": "en_US"}

# The system's symbol tables are kept: they turn marks into the words a
# child hears ("trattino"), as on a desktop.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
DefaultVolume 100
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "heard" "sd_generic" "heard.conf"
DefaultModule heard
DefaultLanguage "it"
AudioOutputMethod "libao"
"""

# The generic module runs the command once per utterance, with the text
# escaped for the shell's single quotes and the language the reader asked for.
MODULE_CONF = """\
GenericExecuteSynth "{utter} \\'$LANGUAGE\\' \\'$DATA\\'"
GenericLanguage "it" "it" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-us" "en" "utf-8"
GenericLanguage "en-gb" "en" "utf-8"
AddVoice "it" "MALE1" "it"
AddVoice "en" "MALE1" "en"
"""

# One line per utterance: the language, a tab, the text on one line.
UTTER = """\
#!/bin/sh
printf '%s\\t%s\\n' "$1" "$(printf '%s' "$2" | tr '\\n\\t' '  ')" >> '{heard}'
"""


PGREP = """\
#!/bin/sh
case "$*" in "-u $(id -u) -x orca") exit 1 ;; esac
exec {pgrep} "$@"
"""


class DeskError(RuntimeError):
    pass


class Desk:
    def __init__(self, work):
        self.work = pathlib.Path(work).resolve()
        self.heard = self.work / "heard.tsv"
        self.processes = []
        self.env = {}

    def _start(self, name, args, env=None, **kw):
        log = open(self.work / f"{name}.log", "w")
        kw.setdefault("stdout", log)
        process = subprocess.Popen(args, env=env or self.env, stderr=log,
                                   start_new_session=True, **kw)
        self.processes.append((name, process))
        return process

    def alive(self, process):
        return process.poll() is None

    def start(self):
        if self.work.exists():
            shutil.rmtree(self.work)
        self.work.mkdir(parents=True)
        for tool in ("Xvfb", "openbox", "dbus-daemon", "speech-dispatcher", "orca", "xdotool",
                     "localedef"):
            if not shutil.which(tool):
                raise DeskError(f"{tool} is not installed (scripts/install-deps installs it)")
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.access(p, os.X_OK)), None)
        if not launcher:
            raise DeskError("at-spi-bus-launcher is not installed (at-spi2-core)")

        # Built here rather than taken from the system, which may have
        # neither: glibc reads them through LOCPATH.
        locales = self.work / "locales"
        locales.mkdir()
        for name, source in LOCALES.items():
            subprocess.run(["localedef", "-c", "-i", source, "-f", "UTF-8", str(locales / name)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not (locales / name / "LC_MESSAGES").exists():
                raise DeskError(f"localedef could not build {name}")

        home = self.work / "home"
        runtime = self.work / "runtime"
        home.mkdir(mode=0o700)
        runtime.mkdir(mode=0o700)
        keep = ("PATH", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
        self.env = {k: v for k, v in os.environ.items() if k in keep}
        self.env.update(
            HOME=str(home), XDG_RUNTIME_DIR=str(runtime),
            XDG_CONFIG_HOME=str(home / ".config"), XDG_DATA_HOME=str(home / ".local/share"),
            XDG_CACHE_HOME=str(home / ".cache"),
            LOCPATH=str(locales), LANG="it_IT.UTF-8", LANGUAGE="it",
            # No dconf service: the settings Orca reads are the schemas' defaults.
            GSETTINGS_BACKEND="memory")

        # Xvfb writes the display number it took into the file once it listens.
        display = self.work / "display"
        with open(display, "w") as number_file:
            self._start("xvfb", ["Xvfb", "-displayfd", str(number_file.fileno()),
                                 "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp",
                                 "-noreset"],
                        pass_fds=(number_file.fileno(),))
        self._wait(lambda: display.read_text().endswith("\n"), 20, "Xvfb did not start")
        number = display.read_text().strip()
        self.env["DISPLAY"] = ":" + number

        bus = self._start("session-bus", ["dbus-daemon", "--session", "--nofork",
                                          "--print-address=1"],
                          stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise DeskError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._start("accessibility-bus", [launcher, "--launch-immediately"])
        self._start("openbox", ["openbox"])

        # The reader finds the speech server at the default socket of the
        # runtime folder, which is this desk's own.
        conf = self.work / "speechd"
        (conf / "modules").mkdir(parents=True)
        (self.work / "speechd-logs").mkdir()
        utter = self.work / "utter"
        utter.write_text(UTTER.format(heard=self.heard))
        utter.chmod(0o755)
        (conf / "speechd.conf").write_text(SPEECHD_CONF.format(logs=self.work / "speechd-logs"))
        (conf / "modules/heard.conf").write_text(MODULE_CONF.format(utter=utter))
        # speech-dispatcher asks every module to open a sound device, even
        # one that plays nothing: libao's null driver is one.
        (home / ".libao").write_text("default_driver=null\n")
        self.heard.touch()
        self._start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", str(conf)])
        socket = runtime / "speech-dispatcher/speechd.sock"
        self._wait(lambda: socket.exists(), 10, "speech-dispatcher did not open its socket")

        # Orca will not start while any other Orca of the same user runs,
        # in whatever session (it asks pgrep), and its --replace kills them
        # all: here it is told of none, and never replaces.
        bin = self.work / "bin"
        bin.mkdir()
        (bin / "pgrep").write_text(PGREP.format(pgrep=shutil.which("pgrep")))
        (bin / "pgrep").chmod(0o755)
        env = dict(self.env, PATH=f"{bin}:{self.env['PATH']}")
        # With faulthandler, SIGABRT makes Orca print where each of its
        # threads is, for a test that finds it silent.
        self.orca = self._start("orca", ["/usr/bin/python3", "-X", "faulthandler",
                                         shutil.which("orca"),
                                         "--debug-file", str(self.work / "orca-debug.log")],
                                env=env)
        # Orca says that it is on once its speech is up.
        self._wait(lambda: self.heard.stat().st_size > 0, 30, "Orca said nothing on starting")

    def start_program(self, program):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = self._start("program", [program], env=env)
        return self.program

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=self.env, check=True)

    def screenshot(self, name):
        subprocess.run(["import", "-window", "root", str(self.work / f"{name}.png")],
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _wait(self, ready, seconds, message):
        deadline = time.monotonic() + seconds
        while not ready():
            if time.monotonic() > deadline:
                raise DeskError(message)
            for name, process in self.processes:
                if process.poll() is not None and name not in ("program",):
                    raise DeskError(f"{name} ended with status {process.returncode} "
                                    f"(see {self.work / (name + '.log')})")
            time.sleep(0.05)

    def check_alive(self):
        """Fails at once when a part of the desk or the program has ended."""
        for name, process in self.processes:
            if process.poll() is not None:
                raise DeskError(f"{name} ended with status {process.returncode} "
                                f"(see {self.work / (name + '.log')})")

    def dump_orca(self):
        if getattr(self, "orca", None) is not None and self.orca.poll() is None:
            self.orca.send_signal(signal.SIGABRT)
            try:
                self.orca.wait(5)
            except subprocess.TimeoutExpired:
                pass

    def stop(self):
        for _, process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for _, process in self.processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
