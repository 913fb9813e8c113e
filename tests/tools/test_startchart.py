"""Runs tools/startchart.py as a process on small files in duoworth.txt's form."""

import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "startchart.py")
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


def run(arguments, cwd):
    return subprocess.run([sys.executable, SCRIPT, *arguments], cwd=cwd,
                          capture_output=True, text=True, timeout=60)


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
        ]
        for content, message in cases:
            with self.subTest(message), tempfile.TemporaryDirectory() as folder:
                if content is not None:
                    with open(os.path.join(folder, "in.txt"), "w") as file:
                        file.write(content)
                before = sorted(os.listdir(folder))
                result = run(["in.txt", "out.svg"], folder)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith("startchart: in.txt: " + message),
                                result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), before)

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


if __name__ == "__main__":
    unittest.main()
