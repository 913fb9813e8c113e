"""Runs tools/startchart.py as a process on small files in duoworth.txt's form.

Every file a test writes, links or replaces lies in its own temporary folder;
a device node is made there with mknod, never taken from /dev.
"""

import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
SCRIPT = os.path.join(TOOLS, "startchart.py")
sys.path.insert(0, TOOLS)
sys.dont_write_bytecode = True
import startchart  # noqa: E402  (for its colour scale)

SVG = "{http://www.w3.org/2000/svg}"
RANKS = "AKQJT98765432"

# Seven classes, each from one or more starts in either card order.
STARTS = """\
SA,SK 13.14 60 %
HK,HA 14.13 70.2 %
SA,HK 13.14 50 %
DK,CA 14.13 55.6 %
C7,D7 7.07 40 %
D7,C7 7.07 41 %
H7,S7 7.07 45 %
H10,C9 9.1 53.7 %
C9,C10 10.09 49.1 %
C3,C2 2.03 0.0500501 %
D2,S3 3.02 100 %
"""
SUMMARY = "Combinations: 11 Average score: 51.3%\n"
CORRECT = "Correct: 2 Incorrect: : 9\n"
MEANS = {"AKs": "65.1", "AKo": "52.8", "77": "42.0", "T9o": "53.7", "T9s": "49.1",
         "32s": "0.1", "32o": "100.0"}


def run(arguments, cwd, command=(sys.executable,), **options):
    return subprocess.run([*command, SCRIPT, *arguments], cwd=cwd,
                          capture_output=True, text=True, timeout=60, **options)


def write(path, content, mode=None):
    with open(path, "wb") as file:
        file.write(content if isinstance(content, bytes) else content.encode())
    if mode is not None:
        os.chmod(path, mode)


def read(path):
    with open(path, "rb") as file:
        return file.read()


def cell_fills(svg_path):
    root = ElementTree.parse(svg_path).getroot()
    return {g.get("data-class"): g.find(SVG + "rect").get("fill")
            for g in root.iter(SVG + "g") if g.get("class") == "cell"}


def luminance(colour):
    def linear(c):
        c = int(c, 16) / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(colour[i:i + 2]) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class ChartTest(unittest.TestCase):
    def test_chart_of_a_small_file(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "duoworth.txt"), "w") as file:
                file.write(STARTS + SUMMARY + CORRECT)
            result = run([], folder)
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            self.assertEqual(sorted(os.listdir(folder)), ["duoworth.txt", "startchart.svg"])
            root = ElementTree.parse(os.path.join(folder, "startchart.svg")).getroot()

        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("duoworth.txt: " + SUMMARY.strip(), texts)
        title = " ".join(texts[:3])
        for words in ("heads-up", "flop", "1000", "rules"):
            self.assertIn(words, title)
        # The ten is T on both axes, as in the cells' classes.
        self.assertEqual(texts.count("T"), 2)
        self.assertNotIn("10", texts)

        cells = [g for g in root.iter(SVG + "g") if g.get("class") == "cell"]
        self.assertEqual(len(cells), 169)
        expected = {r + r for r in RANKS}
        expected |= {h + l + s for i, h in enumerate(RANKS) for l in RANKS[i + 1:] for s in "so"}
        self.assertEqual({g.get("data-class") for g in cells}, expected)

        rects = {g.get("data-class"): g.find(SVG + "rect") for g in cells}
        left = min(float(r.get("x")) for r in rects.values())
        top = min(float(r.get("y")) for r in rects.values())
        size = float(rects["AA"].get("width"))
        empty_fills = set()
        filled = []
        inks = set()
        for cell in cells:
            label, rect = cell.get("data-class"), rects[cell.get("data-class")]
            with self.subTest(label):
                # Suited classes above the diagonal, offsuit below, pairs on it.
                row = round((float(rect.get("y")) - top) / size)
                col = round((float(rect.get("x")) - left) / size)
                high, low = RANKS.index(label[0]), RANKS.index(label[1])
                self.assertEqual((row, col), (low, high) if label.endswith("o") else (high, low))
                lines = [t.text for t in cell.iter(SVG + "text")]
                fill = rect.get("fill")
                if label in MEANS:
                    self.assertEqual(lines, [label, MEANS[label]])
                    for text in cell.iter(SVG + "text"):
                        self.assertGreaterEqual(contrast(text.get("fill"), fill), 4.5)
                        inks.add(text.get("fill"))
                    filled.append((float(MEANS[label]), fill))
                else:
                    self.assertEqual(lines, [label])
                    empty_fills.add(fill)
        self.assertEqual(len(empty_fills), 1)
        # The scale runs from dark to light: a higher mean gets a lighter colour.
        filled.sort()
        lightness = [luminance(fill) for _, fill in filled]
        self.assertEqual(lightness, sorted(set(lightness)))
        self.assertNotIn(empty_fills.pop(), [fill for _, fill in filled])
        # From 0.1 to 100, the whole scale: one text colour on every cell.
        self.assertEqual(len(inks), 1)

    def test_text_colour_is_one_over_the_whole_scale(self):
        # Nearly equal cells (K5s beside K4s) must not switch between black and
        # white text: the contrast rule picks one ink everywhere on the scale.
        fills = [startchart.colour_at(i / 400) for i in range(401)]
        inks = {startchart.text_colour(fill) for fill in fills}
        self.assertEqual(len(inks), 1)
        ink = inks.pop()
        self.assertGreaterEqual(min(contrast(ink, fill) for fill in fills), 4.5)

    def test_scale_is_the_same_for_every_chart(self):
        with tempfile.TemporaryDirectory() as folder:
            write(os.path.join(folder, "in.txt"), STARTS + SUMMARY + CORRECT)
            self.assertEqual(run(["in.txt", "out.svg"], folder).returncode, 0)
            reference = cell_fills(os.path.join(folder, "out.svg"))
        one_value = "".join(line.rsplit(" ", 2)[0] + " 65.1 %\n"
                            for line in STARTS.splitlines())
        # (start lines, {class: the class of the small file whose colour it has})
        cases = [
            # AKs alone, with the mean it has beside six other classes.
            (STARTS[:STARTS.index("SA,HK")], {"AKs": "AKs"}),
            # One value everywhere: no scale to stretch, every cell as AKs.
            (one_value, {label: "AKs" for label in MEANS}),
            # 20 and below share the low end's colour: 32s at 0.1 and at 20.
            ("C3,C2 2.03 20 %\n", {"32s": "32s"}),
        ]
        for starts, same in cases:
            count = starts.count("\n")
            with self.subTest(starts), tempfile.TemporaryDirectory() as folder:
                write(os.path.join(folder, "in.txt"),
                      starts + f"Combinations: {count} Average score: 50%\nCorrect: {count} "
                      "Incorrect: : 0\n")
                result = run(["in.txt", "out.svg"], folder)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                fills = cell_fills(os.path.join(folder, "out.svg"))
                self.assertEqual({label: fills[label] for label in same},
                                 {label: reference[other] for label, other in same.items()})

    def test_malformed_files(self):
        # (file content or None for a missing file, what the message says)
        cases = [
            (None, "No such file or directory"),
            ("", "no Combinations line"),
            (STARTS.replace("C7,D7 7.07 40 %", "C7,D7 7.07 40%") + SUMMARY + CORRECT,
             "line 5: not a line of duoworth.txt: 'C7,D7 7.07 40%'"),
            (STARTS.replace("H10,C9 9.1", "H10,C9 10.09") + SUMMARY + CORRECT,
             "line 8: start value 10.09"),
            (STARTS + "HK,HA 14.13 55.6 %\n" + SUMMARY + CORRECT,
             "line 12: start HK,HA is already on line 2"),
            (STARTS + CORRECT, "line 12: Correct line without a Combinations line"),
            (STARTS.replace("D2,S3 3.02 100 %\n", "") + SUMMARY + CORRECT,
             "line 11: Combinations: 11, but the file has 10 start lines"),
            (STARTS + SUMMARY, "no Correct line"),
            # A count far beyond what int() reads, shown shortened.
            (STARTS + "Combinations: " + "9" * 5000 + " Average score: 51.3%\n" + CORRECT,
             "line 12: Combinations: " + "9" * 57 + "..., but the file has 11 start lines"),
            (STARTS.replace("C7,D7 7.07 40 %", "C7,D7 7.07 100.5 %") + SUMMARY + CORRECT,
             "line 5: win percentage 100.5 is above 100"),
            (STARTS.replace("C7,D7 7.07 40 %", "C7,D7 7.07 1e+999 %") + SUMMARY + CORRECT,
             "line 5: win percentage 1e+999 is above 100"),
            (STARTS.replace("C7,D7 7.07 40 %", "C7,D7 7.07 -3 %") + SUMMARY + CORRECT,
             "line 5: win percentage -3 is below 0"),
            (STARTS + SUMMARY.replace("51.3", "140") + CORRECT,
             "line 12: average score 140 is not between 0 and 100"),
            (STARTS.encode() + b"C7,\xff\x01\x1b\n" + SUMMARY.encode() + CORRECT.encode(),
             "line 12: not a line of duoworth.txt: 'C7,\\xff\\x01\\x1b'\n"),
        ]
        for content, message in cases:
            with self.subTest(message), tempfile.TemporaryDirectory() as folder:
                if content is not None:
                    write(os.path.join(folder, "in.txt"), content)
                before = sorted(os.listdir(folder))
                result = run(["in.txt", "out.svg"], folder)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith("startchart: in.txt: " + message),
                                result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), before)

    def test_any_bytes_in_file_names(self):
        # (file name, as messages and the chart show it)
        cases = [
            (b"\xff.txt", "\\xff.txt"),
            (b"a\x01\x1b.txt", "a\\x01\\x1b.txt"),
            (b"a&b<c>.txt", "a&b<c>.txt"),
        ]
        for name, shown in cases:
            with self.subTest(shown), tempfile.TemporaryDirectory() as folder:
                write(os.path.join(folder.encode(), name), STARTS + SUMMARY + CORRECT)
                result = run([name, name + b".svg"], folder)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                # Well-formed XML whose text shows the name as messages do.
                root = ElementTree.parse(os.path.join(folder.encode(), name + b".svg")).getroot()
                self.assertIn(shown + ": " + SUMMARY.strip(),
                              [t.text for t in root.iter(SVG + "text")])
                result = run([b"no" + name, b"out.svg"], folder)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, f"startchart: no{shown}: No such file or directory\n"))

    def test_unwritable_target_leaves_no_file(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "in.txt"), "w") as file:
                file.write(STARTS + SUMMARY + CORRECT)
            os.mkdir(os.path.join(folder, "out.svg"))
            result = run(["in.txt", "out.svg"], folder)
            self.assertEqual(result.returncode, 1)
            self.assertTrue(result.stderr.startswith("startchart: out.svg: "), result.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["in.txt", "out.svg"])
            self.assertEqual(os.listdir(os.path.join(folder, "out.svg")), [])

    def test_arguments(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run(["--help"], folder)
            self.assertEqual(result.returncode, 0)
            self.assertTrue(result.stdout.startswith("usage: startchart [DUOWORTH_TXT [SVG]]"))
            result = run(["a.txt", "b.svg", "c"], folder)
            self.assertEqual((result.returncode, result.stdout), (2, ""))
            self.assertIn("usage:", result.stderr)
            self.assertEqual(os.listdir(folder), [])

    def test_help_on_a_full_device(self):
        with tempfile.TemporaryDirectory() as folder:
            full = os.path.join(folder, "full")
            try:
                os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
            except PermissionError:
                self.skipTest("mknod of a character device is not permitted here")
            with open(full, "w") as stdout:
                result = subprocess.run([sys.executable, SCRIPT, "--help"], stdout=stdout,
                                        stderr=subprocess.PIPE, text=True, timeout=60)
            self.assertEqual((result.returncode, result.stderr),
                             (1, "startchart: standard output: No space left on device\n"))


# Calls the tool's writer on a folder's out.svg with a chart that stops half
# written, the temporary file made: it says so on the first descriptor, then
# waits on the second for a signal.
PAUSED_WRITE = """\
import os, signal, sys
sys.path.insert(0, sys.argv[1])
import startchart
for number in startchart.TERMINATING:
    signal.signal(number, signal.SIG_DFL)
startchart.catch_signals()
ready, wait = int(sys.argv[2]), int(sys.argv[3])
def chunks():
    yield b"<svg>"
    os.write(ready, b"x")
    os.read(wait, 1)
    yield b"</svg>"
startchart.write_result("out.svg", chunks())
"""

NOBODY = 65534


def temporary_files(*folders):
    return [name for folder in folders for name in os.listdir(folder)
            if name.startswith(".startchart-")]


class WriteTest(unittest.TestCase):
    """Where and how the chart is written: as a plain write would, but a
    regular file is replaced whole."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        write(self.path("in.txt"), STARTS + SUMMARY + CORRECT)
        result = run(["in.txt", "chart.svg"], self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.chart = read(self.path("chart.svg"))
        os.unlink(self.path("chart.svg"))

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def clear(self):
        """Removes all but in.txt, also what a failed case left."""
        for name in os.listdir(self.folder):
            if name != "in.txt":
                os.unlink(self.path(name))

    def test_device_nodes_are_written_not_replaced(self):
        # (device numbers, status, message): the null and the full device.
        cases = [((1, 3), 0, ""),
                 ((1, 7), 1, "startchart: out.svg: No space left on device\n")]
        for (major, minor), status, message in cases:
            with self.subTest(device=(major, minor)):
                self.clear()
                try:
                    os.mknod(self.path("out.svg"), 0o666 | stat.S_IFCHR,
                             os.makedev(major, minor))
                except PermissionError:
                    self.skipTest("mknod of a character device is not permitted here")
                result = run(["in.txt", "out.svg"], self.folder)
                self.assertEqual((result.returncode, result.stderr), (status, message))
                node = os.lstat(self.path("out.svg"))
                self.assertTrue(stat.S_ISCHR(node.st_mode))
                self.assertEqual(node.st_rdev, os.makedev(major, minor))
                self.assertEqual(sorted(os.listdir(self.folder)), ["in.txt", "out.svg"])

    def test_fifo_with_a_reader_gets_the_chart(self):
        os.mkfifo(self.path("out.svg"))
        reader = subprocess.Popen(
            [sys.executable, "-c",
             "import sys; sys.stdout.buffer.write(open('out.svg', 'rb').read())"],
            cwd=self.folder, stdout=subprocess.PIPE)
        try:
            result = run(["in.txt", "out.svg"], self.folder)
            # A FIFO renamed over would leave the reader waiting: fail at once.
            self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("out.svg")).st_mode))
            received = reader.communicate(timeout=60)[0]
        finally:
            reader.kill()
            reader.wait()
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(received, self.chart)

    def test_symlinks_stay_links(self):
        # (the link's text, the file it names before the run or None)
        cases = [("real.svg", b"OLD\n"), ("../sub/new.svg", None)]
        for link, before in cases:
            with self.subTest(link), tempfile.TemporaryDirectory(dir=self.folder) as folder:
                os.mkdir(os.path.join(folder, "links"))
                os.mkdir(os.path.join(folder, "sub"))
                os.symlink(link, os.path.join(folder, "links", "out.svg"))
                named = os.path.join(folder, "links", link)
                if before is not None:
                    write(named, before, 0o640)
                result = run([os.path.join(self.folder, "in.txt"), "links/out.svg"], folder)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertEqual(os.readlink(os.path.join(folder, "links", "out.svg")), link)
                self.assertEqual(read(named), self.chart)
                if before is not None:
                    self.assertEqual(stat.S_IMODE(os.stat(named).st_mode), 0o640)
                self.assertEqual(temporary_files(os.path.join(folder, "links"),
                                                 os.path.join(folder, "sub")), [])

    def test_modes(self):
        # (mode of the file before the run or None for a new one, umask, mode after)
        cases = [(0o600, 0o022, 0o600), (0o664, 0o077, 0o664),
                 (None, 0o022, 0o644), (None, 0o077, 0o600)]
        for before, umask, after in cases:
            with self.subTest(before=before, umask=umask):
                self.clear()
                if before is not None:
                    write(self.path("out.svg"), "OLD\n", before)
                result = run(["in.txt", "out.svg"], self.folder, umask=umask)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertEqual(read(self.path("out.svg")), self.chart)
                self.assertEqual(oct(stat.S_IMODE(os.stat(self.path("out.svg")).st_mode)),
                                 oct(after))

    def test_hard_linked_file_is_written_in_place(self):
        write(self.path("out.svg"), "OLD\n")
        os.link(self.path("out.svg"), self.path("other.svg"))
        result = run(["in.txt", "out.svg"], self.folder)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(read(self.path("other.svg")), self.chart)
        self.assertTrue(os.path.samefile(self.path("out.svg"), self.path("other.svg")))

    def test_file_size_limit_is_a_write_error(self):
        write(self.path("out.svg"), "OLD\n")
        result = run(["in.txt", "out.svg"], self.folder, preexec_fn=lambda: resource.setrlimit(
            resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY)))
        self.assertEqual((result.returncode, result.stderr),
                         (1, "startchart: out.svg: File too large\n"))
        self.assertEqual(read(self.path("out.svg")), b"OLD\n")
        self.assertEqual(temporary_files(self.folder), [])

    def test_signal_during_the_write_removes_the_temporary_file(self):
        for number in (signal.SIGTERM, signal.SIGQUIT, signal.SIGHUP, signal.SIGINT,
                       signal.SIGUSR1, signal.SIGALRM, signal.SIGPIPE):
            with self.subTest(signal.Signals(number).name):
                self.clear()
                write(self.path("out.svg"), "OLD\n")
                ready_read, ready_write = os.pipe()
                wait_read, wait_write = os.pipe()
                writer = subprocess.Popen(
                    [sys.executable, "-B", "-c", PAUSED_WRITE, TOOLS,
                     str(ready_write), str(wait_read)],
                    cwd=self.folder, pass_fds=(ready_write, wait_read),
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
                os.close(ready_write)
                os.close(wait_read)
                try:
                    self.assertEqual(os.read(ready_read, 1), b"x")
                    self.assertEqual(len(temporary_files(self.folder)), 1)
                    writer.send_signal(number)
                    self.assertEqual(writer.wait(timeout=60), -number)
                finally:
                    writer.kill()
                    writer.wait()
                    os.close(ready_read)
                    os.close(wait_write)
                self.assertEqual(sorted(os.listdir(self.folder)), ["in.txt", "out.svg"])
                self.assertEqual(read(self.path("out.svg")), b"OLD\n")


class PermissionTest(unittest.TestCase):
    """The chart is refused where a plain write would be, for a runner who is
    not root: the suite's own user, or nobody when the suite runs as root."""

    def setUp(self):
        self.root = os.geteuid() == 0
        base = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, base)
        os.chmod(base, 0o755)
        self.folder = os.path.join(base, "work")
        os.mkdir(self.folder)
        write(self.path("in.txt"), STARTS + SUMMARY + CORRECT, 0o644)
        self.addCleanup(os.chmod, self.folder, 0o755)

    def runner(self):
        """The command that runs Python as the runner: nobody for root."""
        if not self.root:
            return (sys.executable,)
        setpriv = shutil.which("setpriv")
        if setpriv is None:
            self.skipTest("running as root without setpriv to run the tool as nobody")
        prefix = [setpriv, f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
        for python in (sys.executable, "/usr/bin/python3"):
            probe = subprocess.run([*prefix, python, "-c", "import os; print(os.geteuid())"],
                                   capture_output=True, text=True, timeout=60)
            if probe.stdout == f"{NOBODY}\n":
                return (*prefix, python)
        self.skipTest("running as root, and nobody cannot run a Python here")

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def own(self, path):
        if self.root:
            os.chown(path, NOBODY, NOBODY)

    def test_plain_write_rules(self):
        # (folder mode, file mode, status, message); the runner owns both.
        command = self.runner()
        denied = "startchart: out.svg: Permission denied\n"
        cases = [(0o755, 0o444, 1, denied),
                 (0o555, 0o644, 0, ""),  # written in place
                 (0o555, 0o444, 1, denied)]
        for folder_mode, file_mode, status, message in cases:
            with self.subTest(folder=oct(folder_mode), file=oct(file_mode)):
                os.chmod(self.folder, 0o755)
                for name in os.listdir(self.folder):
                    if name != "in.txt":
                        os.unlink(self.path(name))
                write(self.path("out.svg"), "OLD\n", file_mode)
                self.own(self.path("out.svg"))
                self.own(self.folder)
                os.chmod(self.folder, folder_mode)
                result = run(["in.txt", "out.svg"], self.folder, command)
                self.assertEqual((result.returncode, result.stderr), (status, message))
                content = read(self.path("out.svg"))
                if status == 0:
                    self.assertTrue(content.startswith(b"<?xml"), content[:40])
                else:
                    self.assertEqual(content, b"OLD\n")
                self.assertEqual(oct(stat.S_IMODE(os.stat(self.path("out.svg")).st_mode)),
                                 oct(file_mode))
                self.assertEqual(sorted(os.listdir(self.folder)), ["in.txt", "out.svg"])

    def test_root_keeps_owner_and_group(self):
        if not self.root:
            self.skipTest("only root may give a file to another owner")
        write(self.path("out.svg"), "OLD\n", 0o640)
        os.chown(self.path("out.svg"), NOBODY, NOBODY)
        result = run(["in.txt", "out.svg"], self.folder)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        after = os.stat(self.path("out.svg"))
        self.assertEqual((after.st_uid, after.st_gid, stat.S_IMODE(after.st_mode)),
                         (NOBODY, NOBODY, 0o640))
        self.assertTrue(read(self.path("out.svg")).startswith(b"<?xml"))


if __name__ == "__main__":
    unittest.main()
